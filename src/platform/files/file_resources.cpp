#include "platform/files/file_resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>

namespace mervalo {
namespace {

// An install keeps its JSON gzipped (a twentieth of the size); no asset of ours inflates past this.
constexpr std::size_t kMaxInflated = 64u << 20;

// What a path without its extension may be stored as, in the order tried.
constexpr const char* kStoredAs[] = {"", ".json", ".txt", ".gz", ".json.gz"};

// Paths come from game data: keep them inside the assets folder.
bool isSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// The whole of an open file, read on to its end (a file that grew since its size was taken included).
std::optional<std::string> readAll(int fd, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t got = 0;
  const auto readInto = [fd](char* at, std::size_t room) {
    ssize_t n;
    do n = ::read(fd, at, room);
    while (n < 0 && errno == EINTR);
    return n;
  };
  while (got < size) {
    const ssize_t n = readInto(bytes.data() + got, size - got);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  char more[4096];
  for (;;) {
    const ssize_t n = readInto(more, sizeof more);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    bytes.append(more, static_cast<std::size_t>(n));
  }
  return bytes;
}

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::optional<std::string> gunzip(const std::string& packed) {
  z_stream zs{};
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  zs.avail_in = static_cast<uInt>(packed.size());
  std::string out;
  char chunk[1 << 16];
  int status = Z_OK;
  while (status == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    status = inflate(&zs, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - zs.avail_out);
    if (out.size() > kMaxInflated) status = Z_MEM_ERROR;
  }
  inflateEnd(&zs);
  // A stream cut short ends with Z_BUF_ERROR: only a whole one counts.
  if (status != Z_STREAM_END || zs.avail_in != 0) return std::nullopt;
  return out;
}

}  // namespace

std::string FileResources::filePath(std::string_view path) const {
  if (!isSafeRelative(path)) return {};
  const auto base = root_ / std::string(path);
  for (const char* ext : kStoredAs) {
    auto candidate = base;
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::optional<std::string> FileResources::read(std::string_view path) const {
  if (!isSafeRelative(path)) return std::nullopt;
  // Each name is opened as it is tried, and read straight into the string at its size: a look at each
  // name first, through filesystem paths, and a stdio buffer in between cost a full load's 301 small files
  // more than their reading did.
  std::string base = root_.native();
  if (!base.empty() && base.back() != '/') base += '/';
  base += path;
  for (const char* stored : kStoredAs) {
    const std::string file = base + stored;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT || errno == ENOTDIR) continue;
      return std::nullopt;  // there, but not to be read
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      continue;
    }
    std::optional<std::string> bytes =
        readAll(fd, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    ::close(fd);
    if (bytes && endsWith(file, ".gz") && !endsWith(path, ".gz")) return gunzip(*bytes);
    return bytes;
  }
  return std::nullopt;
}

}  // namespace mervalo

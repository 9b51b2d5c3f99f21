#include "platform/files/file_resources.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>

namespace mervalo {
namespace {

// An install keeps its JSON gzipped (a twentieth of the size); no asset of ours inflates past this.
constexpr std::size_t kMaxInflated = 64u << 20;

// Paths come from game data: keep them inside the assets folder.
bool isSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  const std::filesystem::path p{std::string(path)};
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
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
  for (const char* ext : {"", ".json", ".txt", ".gz", ".json.gz"}) {
    auto candidate = base;
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::optional<std::string> FileResources::read(std::string_view path) const {
  const std::string file = filePath(path);
  if (file.empty()) return std::nullopt;
  // Straight into the string, at its size: no stream buffer copied in between.
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return std::nullopt;
  std::string bytes;
  struct stat info {};
  if (::fstat(::fileno(in), &info) == 0 && info.st_size > 0)
    bytes.resize(static_cast<std::size_t>(info.st_size));
  const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), in);
  bytes.resize(got);
  // A file that grew since (or a size the system did not say) is read on to its end.
  char more[4096];
  for (std::size_t n; (n = std::fread(more, 1, sizeof more, in)) > 0;) bytes.append(more, n);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return std::nullopt;
  if (endsWith(file, ".gz") && !endsWith(path, ".gz")) return gunzip(bytes);
  return bytes;
}

}  // namespace mervalo

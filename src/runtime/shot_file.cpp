#include "runtime/shot_file.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace mervalo {
namespace {

namespace fs = std::filesystem;

// What the SQLite store keeps in its folder: the database and its journals.
constexpr std::array<const char*, 4> kStoreFiles = {"prefs.db", "prefs.db-wal", "prefs.db-shm",
                                                    "prefs.db-journal"};

// Kernel file systems: their names stand for devices and open files (/proc/self/fd/1 is standard output),
// whatever the link behind them resolves to.
bool underSystemFolder(const fs::path& path) {
  const auto first = std::next(path.begin());  // after the root
  if (path.begin() == path.end() || first == path.end()) return false;
  return *first == "dev" || *first == "proc" || *first == "sys";
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (a == b) return true;
  return fs::equivalent(a, b, ec) && !ec;  // hard links and mounts of the same file
}

// Every link followed, a dangling one at the end too (writing through it makes its target).
fs::path resolveLinks(fs::path path, std::error_code& ec) {
  for (int hops = 0; hops < 40; ++hops) {
    path = fs::weakly_canonical(path, ec);
    std::error_code missing;  // a name not there yet is no link
    if (ec || !fs::is_symlink(fs::symlink_status(path, missing))) return path;
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) return path;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return path;
}

// Only a picture may be replaced by a picture.
bool holdsPng(const fs::path& path) {
  static constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  std::ifstream in(path, std::ios::binary);
  char head[sizeof kSignature] = {};
  in.read(head, sizeof head);
  return in.gcount() == sizeof head && std::memcmp(head, kSignature, sizeof head) == 0;
}

}  // namespace

ShotFile resolveShotFile(const std::string& file, const std::optional<fs::path>& dataDir) {
  ShotFile out;
  std::error_code ec;
  const fs::path given = fs::absolute(fs::path(file), ec).lexically_normal();
  if (file.empty() || ec || !given.has_filename()) {
    out.error = "shot needs a file name: " + file;
    return out;
  }
  out.path = resolveLinks(given, ec);
  if (ec) {
    out.error = "cannot resolve " + file + ": " + ec.message();
    return out;
  }
  const fs::file_status status = fs::status(out.path, ec);
  if (underSystemFolder(given) || underSystemFolder(out.path) ||
      (fs::exists(status) && !fs::is_regular_file(status))) {
    out.error = "cannot write " + file + ": it is not a regular file";
    return out;
  }
  if (fs::exists(status) && !holdsPng(out.path)) {
    out.error = "cannot write " + file + ": it holds something other than a picture";
    return out;
  }
  if (dataDir) {
    for (const char* name : kStoreFiles) {
      const fs::path store = resolveLinks(fs::absolute(*dataDir, ec) / name, ec);
      if (!ec && sameFile(out.path, store)) {
        out.error = "cannot write " + file + ": it is the saved game's " + name;
        return out;
      }
    }
  }
  return out;
}

}  // namespace mervalo

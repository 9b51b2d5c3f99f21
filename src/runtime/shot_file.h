// Where the scripted mode's `shot` may put a picture: a new name, or a regular file that already holds a
// PNG; never a device, a pipe, a folder, a file of /proc, the preference store's own files, or any file that
// holds something else (a replayed bug report is a script, and must not clobber the replayer's files).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mervalo {

struct ShotFile {
  std::filesystem::path path;  // where to write, symlinks resolved
  std::string error;           // why not, when it may not be written
};

// `dataDir` is the store's folder, when there is one.
ShotFile resolveShotFile(const std::string& file, const std::optional<std::filesystem::path>& dataDir);

}  // namespace mervalo

// Where the scripted mode's `shot` may put a picture: a regular file or a new name, never a device, a
// pipe, a folder, a file of /proc, or the preference store's own files.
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

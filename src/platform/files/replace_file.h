// Writing a whole file so that readers see the old contents or the new ones, never half of either.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mervalo {

// Writes `bytes` to a new file beside `target` and renames it over `target`. Refuses a target that exists
// and is not a regular file (a symlink, a folder, a device, a pipe): renaming would replace it, not write
// into it. Every
// failure (create, write, flush, close, rename) is reported; the temporary file never stays behind.
// Returns "" on success, else what went wrong.
std::string replaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace mervalo

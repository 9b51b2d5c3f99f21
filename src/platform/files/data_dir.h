// Where the desktop build keeps what it stores between runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace mervalo {

// `$XDG_DATA_HOME/mervalo` when that is an absolute path, else `$HOME/.local/share/mervalo`; nullopt when
// neither is known.
std::optional<std::filesystem::path> defaultDataDir(std::string_view xdgDataHome, std::string_view home);
// The same, from this process's environment.
std::optional<std::filesystem::path> defaultDataDir();

}  // namespace mervalo

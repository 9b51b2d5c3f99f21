#include "platform/files/data_dir.h"

#include <cstdlib>

namespace mervalo {

std::optional<std::filesystem::path> defaultDataDir(std::string_view xdgDataHome, std::string_view home) {
  // A relative XDG_DATA_HOME is invalid and must be ignored; it would land in whatever folder we run from.
  if (!xdgDataHome.empty() && xdgDataHome.front() == '/') {
    return std::filesystem::path(xdgDataHome) / "mervalo";
  }
  if (!home.empty() && home.front() == '/') {
    return std::filesystem::path(home) / ".local" / "share" / "mervalo";
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  return defaultDataDir(xdg ? xdg : "", home ? home : "");
}

}  // namespace mervalo

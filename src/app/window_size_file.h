// The desktop window's size between runs: one line ("540x960") in a small file of the data folder. It is
// the desktop's own setting, not the game's, so it stays out of the preference store.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mervalo {

struct WindowSize {
  int width = 0, height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

inline constexpr const char* kWindowSizeFile = "window-size";
// Each side of a window, in pixels, lies within these.
inline constexpr int kWindowSideMin = 64;
inline constexpr int kWindowSideMax = 8192;

// Nothing when there is no file or it says something else than a size within the bounds above.
std::optional<WindowSize> readWindowSize(const std::filesystem::path& dataDir);
// "" on success, else what went wrong. The folder is made when missing.
std::string writeWindowSize(const std::filesystem::path& dataDir, WindowSize size);
// "WxH" to a size within the bounds above; the command line's --size reads the same way.
std::optional<WindowSize> parseWindowSize(const std::string& text);

}  // namespace mervalo

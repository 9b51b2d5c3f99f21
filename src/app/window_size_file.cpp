/*
 * Stores a window size as one line of text, WxH, and turns such text back into a size only when
 * the whole of it fits. Reading goes through the same strict parser that any other caller uses,
 * which works because getline drops the line break the writer adds.
 */
#include "app/window_size_file.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/files/replace_file.h"

namespace mervalo {

namespace fs = std::filesystem;

std::optional<WindowSize> parseWindowSize(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  WindowSize size;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto [p1, e1] = std::from_chars(begin, begin + x, size.width);
  auto [p2, e2] = std::from_chars(begin + x + 1, end, size.height);
  const auto within = [](int v) { return v >= kWindowSideMin && v <= kWindowSideMax; };
  // from_chars stops at the first character it can't use, so the end pointers must be compared as
  // well: "540x960px" gives 960 without an error but stops before the 'p', and the text is turned
  // down.
  if (e1 != std::errc{} || e2 != std::errc{} || p1 != begin + x || p2 != end) return std::nullopt;
  if (!within(size.width) || !within(size.height)) return std::nullopt;
  return size;
}

std::optional<WindowSize> readWindowSize(const fs::path& dataDir) {
  std::error_code ec;
  const fs::path file = dataDir / kWindowSizeFile;
  // A few bytes are expected; anything big is not ours.
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > 64) return std::nullopt;
  std::ifstream in(file);
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  return parseWindowSize(line);
}

std::string writeWindowSize(const fs::path& dataDir, WindowSize size) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return "cannot make " + dataDir.string() + ": " + ec.message();
  std::ostringstream text;
  text << size.width << 'x' << size.height << '\n';
  return replaceFile(dataDir / kWindowSizeFile, text.str());
}

}  // namespace mervalo

// A text changed line by line: the shapers order and prepare each line on its own, and a "\r\n" ending
// stays outside what they change.
#pragma once

#include <string>
#include <string_view>

namespace mervalo {

// `change(line)` for each line of `text`, joined again with the line ends it had.
template <class Change>
std::string mapLines(std::string_view text, Change change) {
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    const bool carriageReturn = !line.empty() && line.back() == '\r';
    if (carriageReturn) line.remove_suffix(1);
    out += change(line);
    if (carriageReturn) out += '\r';
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace mervalo

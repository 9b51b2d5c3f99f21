// Inputs of the structured targets are text, one step a line, so that a corpus file can be read and
// written by hand: fields are split on tabs, and a line's first field says what it is.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace mervalo::fuzz {

inline std::vector<std::string_view> splitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

inline std::vector<std::string_view> lines(std::string_view text) { return splitOn(text, '\n'); }

// A whole number in the field, or `fallback`; wraps nothing, clamps nothing.
template <typename T>
T numberOr(std::string_view field, T fallback) {
  T value{};
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size() ? value : fallback;
}

}  // namespace mervalo::fuzz

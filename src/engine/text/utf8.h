// UTF-8 one code point at a time. Malformed input never stops a label: each bad byte reads as U+FFFD, so
// lengths and offsets stay defined for whatever bytes arrive.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mervalo {

constexpr char32_t kReplacementChar = 0xFFFD;

struct DecodedChar {
  char32_t code = kReplacementChar;
  int bytes = 1;  // bytes consumed, at least 1
};

// The code point starting at `offset` (which must be < utf8.size()).
DecodedChar decodeUtf8(std::string_view utf8, std::size_t offset);

// Writes the code point (at most U+10FFFF) as UTF-8 at the end of `out`.
void appendUtf8(std::string& out, char32_t code);

}  // namespace mervalo

// One hexadecimal digit's value, for the colour codes of texts and the escapes of a page's address.
#pragma once

namespace mervalo {

// 0..15, or -1 for a character that is no hexadecimal digit.
constexpr int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace mervalo

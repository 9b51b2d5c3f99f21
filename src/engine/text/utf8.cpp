/*
 * Turns UTF-8 bytes into single code points and back. Decoding takes the length from the lead
 * byte, gathers six bits from each byte after it and then checks the value; a failure at any step
 * gives a default DecodedChar. Encoding makes no such checks, so callers must pass a valid code
 * point.
 */
#include "engine/text/utf8.h"

namespace mervalo {

// `offset` must be below utf8.size(): the lead byte is read before any length check.
DecodedChar decodeUtf8(std::string_view utf8, std::size_t offset) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byteAt(offset);
  if (lead < 0x80) return {lead, 1};

  int length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return {};  // stray continuation byte or invalid lead
  }
  if (offset + length > utf8.size()) return {};
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byteAt(offset + i);
    if ((next & 0xC0) != 0x80) return {};
    // For E2 80 8E the code grows from 0x2 to 0x80 to 0x200E.
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane are not characters.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

void appendUtf8(std::string& out, char32_t code) {
  const auto byte = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    // U+00E9 gives C3 here and A9 from the next line.
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

}  // namespace mervalo

#include "engine/text/utf16.h"

#include "engine/text/utf8.h"

namespace mervalo {

namespace {
int unitsOf(char32_t code) { return code >= 0x10000 ? 2 : 1; }
}  // namespace

int utf16Length(std::string_view utf8) { return utf16IndexOfByte(utf8, utf8.size()); }

int utf16IndexOfByte(std::string_view utf8, std::size_t byteOffset) {
  int units = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const DecodedChar c = decodeUtf8(utf8, i);
    if (i + c.bytes > byteOffset) break;
    units += unitsOf(c.code);
    i += c.bytes;
  }
  return units;
}

std::size_t byteOfUtf16Index(std::string_view utf8, int index) {
  int units = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const DecodedChar c = decodeUtf8(utf8, i);
    units += unitsOf(c.code);
    if (units > index) return i;
    i += c.bytes;
  }
  return utf8.size();
}

}  // namespace mervalo

/*
 * Translates between UTF-8 byte offsets and UTF-16 unit counts, and between the two encodings.
 * Both lookups walk the text from its start, so their cost grows with the distance walked.
 * Counting and toUtf16 step through the same decoder and both give two units from 0x10000 up,
 * which keeps indexes in step with the converted string.
 */
#include "engine/text/utf16.h"

#include "engine/text/utf8.h"

namespace mervalo {

namespace {
int unitsOf(char32_t code) { return code >= 0x10000 ? 2 : 1; }

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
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
    // For "a" followed by U+1F600, units goes to 1 and then 3, so indexes 1 and 2 both return byte
    // 1.
    if (units > index) return i;
    i += c.bytes;
  }
  return utf8.size();
}

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const DecodedChar c = decodeUtf8(utf8, i);
    if (c.code >= 0x10000) {
      // U+1F600 leaves 0xF600 here: its upper bits give 0xD83D and its low ten bits 0xDE00.
      const char32_t v = c.code - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c.code));
    }
    i += c.bytes;
  }
  return out;
}

std::string fromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
      appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
      // Skips the low half already used; otherwise the next pass would add a replacement character
      // for it.
      ++i;
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      appendUtf8(out, kReplacementChar);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace mervalo

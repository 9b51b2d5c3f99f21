/*
 * Tests code points by block range and FriBidi type, and scans UTF-8 text one decoded character at
 * a time.
 */
#include "platform/text/arabic_letters.h"

#include <fribidi.h>

#include "engine/text/code_point_range.h"
#include "engine/text/utf8.h"

namespace mervalo {

bool isArabicLetter(char32_t code) {
  const bool logicalBlock =
      inRange(code, 0x0600, 0x06FF) || inRange(code, 0x0750, 0x077F) || inRange(code, 0x08A0, 0x08FF);
  // The blocks also hold marks and digits, which FriBidi types differently: U+064B is NSM, U+0660
  // is AN.
  return logicalBlock && fribidi_get_bidi_type(code) == FRIBIDI_TYPE_AL;
}

bool hasArabicLetter(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const DecodedChar c = decodeUtf8(utf8, i);
    if (isArabicLetter(c.code)) return true;
    i += c.bytes;
  }
  return false;
}

bool isVowelMark(char32_t code) {
  return inRange(code, 0x064B, 0x065F) || code == 0x0670 || inRange(code, 0x06D6, 0x06ED) ||
         inRange(code, 0x08D3, 0x08FF);
}

char32_t mapDigit(char32_t code, const ArabicShapeOptions& options) {
  if (!options.easternDigits || !inRange(code, U'0', U'9')) return code;
  // '5' becomes U+06F5 with urdu set, U+0665 without.
  return (options.urdu ? 0x06F0 : 0x0660) + (code - U'0');
}

}  // namespace mervalo

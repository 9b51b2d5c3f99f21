/*
 * Decodes UTF-8 one character at a time and stops at the first that settles the question: one with
 * a strong direction, or an Arabic presentation form. Two code point tests sort characters into
 * right to left and directionless; what neither claims counts as left to right. No state is kept
 * between calls.
 */
#include "engine/text/text_direction.h"

#include "engine/text/code_point_range.h"
#include "engine/text/utf8.h"

namespace mervalo {

namespace {

bool isRightToLeft(char32_t code) {
  // Digits in this block count as strong too, so U+0660 alone makes a text right to left.
  return inRange(code, 0x0590, 0x08FF)     // Hebrew, Arabic, Syriac, Thaana, N'Ko and extensions
         || inRange(code, 0xFB1D, 0xFB4F)  // Hebrew presentation forms
         || inRange(code, 0x10800, 0x10FFF) || inRange(code, 0x1E800, 0x1EFFF) || code == 0x200F;
}

// Not letters: blanks, digits, punctuation, symbols, combining marks.
bool isWeakOrNeutral(char32_t code) {
  if (code < 0x80) return !((code >= U'A' && code <= U'Z') || (code >= U'a' && code <= U'z'));
  return inRange(code, 0x0080, 0x00BF) || code == 0x00D7 || code == 0x00F7 || inRange(code, 0x02B9, 0x036F) ||
         inRange(code, 0x2000, 0x2BFF) || inRange(code, 0x3000, 0x3004) || inRange(code, 0x3008, 0x3020) ||
         inRange(code, 0xFE00, 0xFE6F) || inRange(code, 0xFF00, 0xFF20) || code == kReplacementChar;
}

}  // namespace

bool isShapedArabic(char32_t code) { return inRange(code, 0xFB50, 0xFDFF) || inRange(code, 0xFE70, 0xFEFC); }

bool isShapedRightToLeft(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const DecodedChar c = decodeUtf8(utf8, i);
    if (isShapedArabic(c.code)) return true;
    i += c.bytes;
  }
  return false;
}

TextDirection firstStrongDirection(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const DecodedChar c = decodeUtf8(utf8, i);
    i += c.bytes;
    // U+200E lies in a range isWeakOrNeutral accepts, so it must be tested first or the mark would
    // be skipped.
    if (c.code == 0x200E || isShapedArabic(c.code)) return TextDirection::LeftToRight;
    if (isRightToLeft(c.code)) return TextDirection::RightToLeft;
    if (!isWeakOrNeutral(c.code)) return TextDirection::LeftToRight;
  }
  return TextDirection::Neutral;
}

}  // namespace mervalo

// The direction of a paragraph, from its first letter with a strong direction. Wrapped lines must keep
// their paragraph's direction even when a line starts with a word of the other direction.
#pragma once

#include <string_view>

namespace mervalo {

enum class TextDirection { Neutral, LeftToRight, RightToLeft };

// Neutral when the text has no letters (digits, punctuation and blanks only). Arabic presentation forms
// count as left to right: they are shaped text, stored in the order it is drawn.
TextDirection firstStrongDirection(std::string_view utf8);

// An Arabic presentation form (U+FB50..U+FDFF, U+FE70..U+FEFC): the letters of shaped text.
bool isShapedArabic(char32_t code);

// Holds Arabic presentation forms: shaped text stored in drawing order and read from the right (the
// consent line of the catalog, an ordered line), so a wrapped paragraph of it starts its first line at its
// end.
bool isShapedRightToLeft(std::string_view utf8);

// Invisible marks that set the direction of a line they start (LRM U+200E, RLM U+200F).
inline constexpr std::string_view kLeftToRightMark = "\xE2\x80\x8E";
inline constexpr std::string_view kRightToLeftMark = "\xE2\x80\x8F";
// Draws what follows left to right as it stands (LRO U+202D): for a line already in drawing order.
inline constexpr std::string_view kLeftToRightOverride = "\xE2\x80\xAD";

}  // namespace mervalo

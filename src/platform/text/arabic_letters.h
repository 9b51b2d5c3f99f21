// What the Arabic-script steps ask of a character: letters in reading order, vowel marks, digits.
#pragma once

#include <string_view>

#include "engine/text/arabic_shaper.h"

namespace mervalo {

// A letter of the Arabic blocks in reading order. Presentation forms do not count: text made of them is
// already shaped, and shaping it again would reverse it.
bool isArabicLetter(char32_t code);
bool hasArabicLetter(std::string_view utf8);

// The harakat and the other marks of vocalisation that readers do without.
bool isVowelMark(char32_t code);

// A Western digit in the form the options ask for; any other character as it is.
char32_t mapDigit(char32_t code, const ArabicShapeOptions& options);

}  // namespace mervalo

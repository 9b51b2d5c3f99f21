// Where a line may break: after spaces, and between the characters of scripts written without spaces.
#pragma once

namespace mervalo {

// Blanks a line may break at; they are dropped at the end of a wrapped line.
bool isBreakSpace(char32_t code);

// Characters of scripts written without spaces between words (Han, kana, Thai, Lao, Khmer, Myanmar):
// a line may break before or after any of them.
bool breaksAnywhere(char32_t code);

// Characters that must stay on the line of the character before them: closing punctuation and marks that
// combine with the previous letter.
bool keepsWithPrevious(char32_t code);

}  // namespace mervalo

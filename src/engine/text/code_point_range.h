// Unicode blocks are ranges of code points; the text rules test characters against them.
#pragma once

namespace mervalo {

// True when the code point lies in first..last, both ends included.
constexpr bool inRange(char32_t code, char32_t first, char32_t last) { return code >= first && code <= last; }

}  // namespace mervalo

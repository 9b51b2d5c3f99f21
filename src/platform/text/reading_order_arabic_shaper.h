// The Arabic shaper the game hands its texts to: vowel marks and digits as the options say, the letters
// left in reading order, each line put in a right-to-left isolate (U+2067 .. U+2069). A label breaks such a
// text into lines first; the rasterizer's line order (FribidiLineOrder) then orders and shapes each line.
// The isolate keeps a text joined from several shaped pieces in the order its pieces were joined, and makes
// each piece read from the right as a text of its own.
#pragma once

#include "engine/text/arabic_shaper.h"

namespace mervalo {

class ReadingOrderArabicShaper final : public ArabicShaper {
 public:
  std::string shape(std::string_view text, const ArabicShapeOptions& options) const override;
};

// It holds no state, so one instance serves the whole process.
const ArabicShaper& readingOrderArabicShaper();

// Right-to-left isolate and its closing (pop directional isolate).
inline constexpr std::string_view kRightToLeftIsolate = "\xE2\x81\xA7";
inline constexpr std::string_view kPopIsolate = "\xE2\x81\xA9";

}  // namespace mervalo

// Arabic-script text as one line draws it: the game's shaper (reading order, isolated) and then the line
// order of FriBidi on each line as a whole. For a text that will not wrap, such as a sample to look at or
// a string to compare; labels get the game's shaper and order their lines themselves once they are broken.
#pragma once

#include "engine/text/arabic_shaper.h"

namespace mervalo {

class FribidiArabicShaper final : public ArabicShaper {
 public:
  std::string shape(std::string_view text, const ArabicShapeOptions& options) const override;
};

// It holds no state, so one instance serves the whole process.
const ArabicShaper& fribidiArabicShaper();

}  // namespace mervalo

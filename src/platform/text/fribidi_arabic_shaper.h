// The Arabic shaper on FriBidi: joining, presentation forms and lam-alef ligatures, then the visual order
// of each line, so that the text draws left to right as it stands.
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

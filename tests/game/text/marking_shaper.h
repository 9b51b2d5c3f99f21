// A shaper that shows its work: "<v:...>" numbers kept, "<e:...>" the default, "u" for Urdu.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/arabic_shaper.h"

namespace mervalo::testing {

class MarkingShaper final : public ArabicShaper {
 public:
  std::string shape(std::string_view text, const ArabicShapeOptions& o) const override {
    return "<" + std::string(o.keepVowelMarks ? "v" : "") + std::string(o.easternDigits ? "e" : "") +
           std::string(o.urdu ? "u" : "") + ":" + std::string(text) + ">";
  }
};

}  // namespace mervalo::testing

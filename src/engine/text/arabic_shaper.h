// Turns Arabic-script text from reading order into what a label draws as it stands: contextual letter
// forms and ligatures, right-to-left runs in visual order, numbers and Latin words kept left to right
// inside them. A text of several lines is shaped line by line, and its first line stays on top.
// The platform implements it (FriBidi); labels then draw shaped text without reordering it again.
#pragma once

#include <string>
#include <string_view>

namespace mervalo {

struct ArabicShapeOptions {
  bool keepVowelMarks = false;  // the default drops the harakat
  bool easternDigits = true;    // 0-9 become Eastern Arabic digits (U+0660..); Urdu uses U+06F0..U+06F9
  bool urdu = false;            // Urdu letters and digits (the "Pakistan" texts)
};

class ArabicShaper {
 public:
  virtual ~ArabicShaper() = default;
  // UTF-8 in, UTF-8 out. Text with no Arabic-script letter comes back unchanged.
  virtual std::string shape(std::string_view text, const ArabicShapeOptions& options) const = 0;
};

}  // namespace mervalo

// Readies Arabic-script text for a label, with the two options every text of the catalog is shaped with.
// The game's (platform/text/reading_order_arabic_shaper.h) keeps the letters in reading order: the label
// breaks the text into lines first, and the rasterizer's line order then orders and shapes each line. A
// text of several lines is shaped line by line, and its first line stays on top.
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

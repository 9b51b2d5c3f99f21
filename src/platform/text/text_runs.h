// Splits one line into runs that a single font shapes in a single direction: by bidi level (FriBidi),
// by script, and by the font the caller picks for each character. Runs come back in visual order.
// A line holding Arabic presentation forms was shaped and ordered already: it stays in one direction,
// left to right as stored.
#pragma once

#include <hb.h>

#include <functional>
#include <string_view>
#include <vector>

namespace mervalo {

struct TextRun {
  int start = 0, end = 0;  // bytes in the line
  int level = 0;           // bidi embedding level: odd levels run right to left
  hb_script_t script = HB_SCRIPT_LATIN;
  int font = 0;  // what the picker chose
  bool rightToLeft() const { return (level & 1) != 0; }
};

// Chooses a font for a character of the given (resolved) script.
using FontPicker = std::function<int(char32_t code, hb_script_t script)>;

std::vector<TextRun> splitRuns(std::string_view utf8, const FontPicker& pickFont);

}  // namespace mervalo

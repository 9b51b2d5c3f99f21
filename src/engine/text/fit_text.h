// The size a label's text is drawn at: the style's, or smaller, down to a floor, where the text would
// otherwise leave its box. A line that does not wrap gets narrower; a paragraph wraps into fewer lines.
#pragma once

#include <string_view>

#include "engine/core/geometry.h"
#include "engine/text/text_layout.h"

namespace mervalo {

struct FittedText {
  TextLayout layout;
  float fontSize = 0;  // what `layout` was made with
};

// The largest whole font size from the style's down to `floor` at which the text fits `box`. What does
// not fit even at the floor is laid out there, its overflow reported. A floor of 0, or one not below the
// style's size, keeps the style's size.
FittedText fitText(TextRasterizer& rasterizer, std::string_view utf8, const TextStyle& style, Vec2 box,
                   float floor);

}  // namespace mervalo

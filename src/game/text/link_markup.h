// The link and colour markup of Textlink's texts, read into what the label shows and where the links and
// colours lie in it. Pure: no nodes, so the counting is tested on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/text/text_layout.h"

namespace mervalo {

struct MarkupLink {
  std::string Name;   // the target
  int byteStart = 0;  // the link text in the shown text, bytes
  int byteEnd = 0;
  int StartIndex = 0;  // counted in characters that are neither blanks nor line breaks (UTF-16 units)
  int EndIndex = 0;    // exclusive
};

struct MarkupColor {
  int byteStart = 0, byteEnd = 0;
  Color color;
};

struct MarkupText {
  std::string shown;  // the text without its tags
  std::vector<MarkupLink> links;
  std::vector<MarkupColor> colors;
};

// `<a href=TARGET>text</a>`: a link ends at the first `</a>` after it and holds no link (of two openings
// before one closing, the earlier is not markup); the target has no ">" and no blanks.
// `<color=#RRGGBB[AA]>text</color>` may stand anywhere, nested, also inside a link (its characters still
// count as the link's). An opening without its closing, or a closing without its opening, is not markup and
// shows as written.
MarkupText parseLinkMarkup(std::string_view source);

// Characters that draw nothing and so own no glyph box.
bool isBlankForLinks(char32_t code);

// One box per laid-out line that holds some of the shown bytes [byteStart, byteEnd), in the layout's frame
// (the label rectangle's top-left corner, y down); blanks are left out.
std::vector<Rect> linkBoxes(const TextLayout& layout, std::string_view shown, int byteStart, int byteEnd);

}  // namespace mervalo

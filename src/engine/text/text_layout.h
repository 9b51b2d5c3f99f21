// Lays out a label's text in its rectangle: wrapping at spaces (or anywhere for scripts without spaces),
// alignment, one rectangle per glyph (for links and underlines), and whether the text fits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/text/line_breaker.h"
#include "engine/text/text_rasterizer.h"

namespace mervalo {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  FontSpec font;
  HAlign h = HAlign::Center;
  VAlign v = VAlign::Middle;
  bool wrap = true;
  float lineSpacing = 1.0f;  // multiplies the font's line height
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct LaidGlyph {
  int cluster = 0;  // byte offset in the whole label text
  Rect rect;        // relative to the label rectangle's top-left corner
};

struct LaidLine {
  std::string text;   // the line's UTF-8 text, as handed to the rasterizer; a wrapped line may start with
                      // an invisible direction mark that keeps its paragraph's reading direction
  int firstByte = 0;  // where the line starts in the whole text
  // When a line order made `text` (right-to-left paragraphs): for each of its bytes, the byte of the whole
  // text it was made from, or -1 for what the order added. Empty when `text` is the whole text's bytes
  // from `firstByte` (after the mark).
  std::vector<int> source;
  Vec2 origin;  // top-left of the line box, relative to the label rectangle
  float width = 0, height = 0, ascent = 0;
  float inkTop = 0, inkBottom = 0;  // rows the glyphs draw, from `origin` down; both 0 when none
  float inkLeft = 0, inkRight = 0;  // columns they draw, from `origin` rightwards; both 0 when none
  std::vector<LaidGlyph> glyphs;
};

struct TextLayout {
  std::vector<LaidLine> lines;
  Vec2 size;  // extent of all lines
  // What is drawn leaves the box: a line wider than it, or glyphs reaching above or below it. The font's
  // line box may stick out (its gap and tall ascent), as long as the letters stay inside.
  bool overflow = false;
};

// Wraps where `breaker` allows; null means the rasterizer's breaker, or else the layout's own rules. Lines
// are broken in reading order; the rasterizer's line order, where it takes a paragraph, then orders each
// line.
TextLayout layoutText(TextRasterizer& rasterizer, std::string_view utf8, const TextStyle& style, Vec2 box,
                      const LineBreaker* breaker = nullptr);

}  // namespace mervalo

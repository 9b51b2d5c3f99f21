// Shapes and rasterizes single lines of text. Layout (wrapping, alignment, glyph rectangles) lives in the
// engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace mervalo {

struct FontSpec {
  std::string family = "sans";  // "sans", "sans-bold", or a family the platform knows
  float size = 40;              // pixel height at canvas resolution
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct ShapedGlyph {
  int cluster = 0;  // byte offset of the glyph's first character in the UTF-8 line
  float x = 0;      // pen position from the line start
  float advance = 0;
};

struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;  // visual order, left to right
  float width = 0;
  float ascent = 0, descent = 0;  // descent positive, below the baseline
  // The rows the glyphs really draw (ink, not the font's box), y down from the top of the rendered line,
  // whose first row is the ascent. Both 0 when the line draws nothing.
  float inkTop = 0, inkBottom = 0;
  // The columns they draw, from the line's start; both 0 when the line draws nothing.
  float inkLeft = 0, inkRight = 0;
};

class LineBreaker;
class LineOrder;

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  virtual ShapedLine shape(std::string_view utf8, const FontSpec& font) = 0;
  virtual float lineHeight(const FontSpec& font) = 0;
  // One line in white with alpha coverage, ascent at the top; tint with the vertex colour.
  virtual PixelImage render(std::string_view utf8, const FontSpec& font) = 0;
  // Where lines of its texts may break; null leaves it to the layout's own rules.
  virtual const LineBreaker* lineBreaker() const { return nullptr; }
  // True while a font this text needs is still on its way (a page streams the fonts of other scripts):
  // text laid out now would stay drawn without it, so a screen that can wait sets it a frame later.
  virtual bool arriving(std::string_view utf8, const FontSpec& font) {
    (void)utf8;
    (void)font;
    return false;
  }
  // How the lines of a paragraph broken in reading order are put in drawing order; null draws each line as
  // it stands.
  virtual const LineOrder* lineOrder() const { return nullptr; }
};

}  // namespace mervalo

// A rasterizer with fixed metrics, for tests: every code point advances half the font size, except the
// invisible direction marks, which have no glyph (as in real fonts). A line draws as one solid block of
// the line height.
#pragma once

#include "engine/text/text_rasterizer.h"

namespace mervalo {

class FixedTextRasterizer final : public TextRasterizer {
 public:
  ShapedLine shape(std::string_view utf8, const FontSpec& font) override {
    ShapedLine line;
    const float advance = font.size * 0.5f;
    for (int i = 0; i < static_cast<int>(utf8.size()); ++i) {
      if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;  // continuation byte
      const std::string_view rest = utf8.substr(i);
      if (rest.starts_with("\xE2\x80\x8E") || rest.starts_with("\xE2\x80\x8F")) continue;  // LRM, RLM
      line.glyphs.push_back({i, line.width, advance});
      line.width += advance;
    }
    line.ascent = font.size * 0.8f;
    line.descent = font.size * 0.2f;
    if (!line.glyphs.empty()) line.inkBottom = lineHeight(font);  // render() fills the whole line box
    return line;
  }
  float lineHeight(const FontSpec& font) override { return font.size * 1.2f; }
  PixelImage render(std::string_view utf8, const FontSpec& font) override {
    const ShapedLine line = shape(utf8, font);
    PixelImage image;
    image.width = static_cast<int>(line.width + 0.5f);
    image.height = static_cast<int>(lineHeight(font) + 0.5f);
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    return image;
  }
};

}  // namespace mervalo

// One font file opened at one pixel size: HarfBuzz shapes with it, FreeType draws its glyphs.
#pragma once

#include <hb.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace mervalo {

class FontFace {
 public:
  // Nothing when the bytes are not a font. The face keeps the bytes alive.
  static std::unique_ptr<FontFace> open(FT_Library library, std::shared_ptr<const std::string> file,
                                        float pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  hb_font_t* shaper() const { return hbFont_; }
  FT_Face glyphs() const { return ftFace_; }
  bool hasGlyph(char32_t code) const;

  // Whole pixels, so that lines of different fonts share one baseline row.
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }  // positive, below the baseline
  float lineHeight() const { return lineHeight_; }

 private:
  FontFace() = default;
  std::shared_ptr<const std::string> file_;
  hb_font_t* hbFont_ = nullptr;
  FT_Face ftFace_ = nullptr;
  int ascent_ = 0, descent_ = 0;
  float lineHeight_ = 0;
};

}  // namespace mervalo

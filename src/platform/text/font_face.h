// A font file opened once, and that file at one pixel size: HarfBuzz shapes with it, FreeType draws its
// glyphs.
#pragma once

#include <hb.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace mervalo {

// The FreeType and HarfBuzz faces of one file, shared by every size of it: their tables and caches are
// most of what an open font holds, a size's own part is small.
class FontFile {
 public:
  // Nothing when the bytes are not a font. The file keeps the bytes alive.
  static std::shared_ptr<FontFile> open(FT_Library library, std::shared_ptr<const std::string> bytes);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  FT_Face glyphs() const { return ftFace_; }
  hb_face_t* shaping() const { return hbFace_; }

 private:
  FontFile() = default;
  std::shared_ptr<const std::string> bytes_;
  FT_Face ftFace_ = nullptr;
  hb_face_t* hbFace_ = nullptr;
};

class FontFace {
 public:
  static std::unique_ptr<FontFace> open(std::shared_ptr<FontFile> file, float pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  hb_font_t* shaper() const { return hbFont_; }
  // The file's FreeType face, set to this size: what glyphs load at until another size is asked for.
  FT_Face glyphs() const;
  bool hasGlyph(char32_t code) const;

  // Whole pixels, so that lines of different fonts share one baseline row.
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }  // positive, below the baseline
  float lineHeight() const { return lineHeight_; }

 private:
  FontFace() = default;
  std::shared_ptr<FontFile> file_;
  FT_Size size_ = nullptr;
  hb_font_t* hbFont_ = nullptr;
  int ascent_ = 0, descent_ = 0;
  float lineHeight_ = 0;
};

}  // namespace mervalo

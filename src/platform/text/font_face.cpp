/*
 * Opens font bytes from memory twice at one size, in FreeType for drawing and in HarfBuzz for
 * shaping, and takes the line metrics from HarfBuzz. Both libraries read the shared bytes in
 * place, so the face holds them until its destructor has released both handles.
 */
#include "platform/text/font_face.h"

#include <cmath>

namespace mervalo {

std::unique_ptr<FontFace> FontFace::open(FT_Library library, std::shared_ptr<const std::string> file,
                                         float pixelSize) {
  // 16 px becomes 1024; a size that rounds to 0 is refused along with negative ones.
  const int scale = static_cast<int>(std::lround(pixelSize * 64));  // 26.6 fixed point
  if (scale <= 0 || !file || file->empty()) return nullptr;

  std::unique_ptr<FontFace> face(new FontFace);
  face->file_ = std::move(file);
  const auto* bytes = reinterpret_cast<const FT_Byte*>(face->file_->data());
  if (FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(face->file_->size()), 0, &face->ftFace_) != 0) {
    face->ftFace_ = nullptr;
    return nullptr;
  }
  // At 72 dpi a point is one pixel, so FreeType draws at the size HarfBuzz measures. The early
  // return frees the half-built face through its destructor.
  if (FT_Set_Char_Size(face->ftFace_, 0, scale, 72, 72) != 0) return nullptr;

  hb_blob_t* blob = hb_blob_create(face->file_->data(), static_cast<unsigned>(face->file_->size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  // Each HarfBuzz object keeps a reference to the one it was made from, so the local references
  // can go at once.
  hb_face_t* hbFace = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  face->hbFont_ = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  hb_font_set_scale(face->hbFont_, scale, scale);

  hb_font_extents_t extents{};
  hb_font_get_h_extents(face->hbFont_, &extents);
  face->ascent_ = static_cast<int>(std::ceil(extents.ascender / 64.0));
  // The descender is negative below the baseline: -300 gives 4.69, rounded up to 5 so no ink row
  // is lost.
  face->descent_ = static_cast<int>(std::ceil(-extents.descender / 64.0));
  face->lineHeight_ = static_cast<float>(extents.ascender - extents.descender + extents.line_gap) / 64.0f;
  return face;
}

FontFace::~FontFace() {
  if (hbFont_ != nullptr) hb_font_destroy(hbFont_);
  if (ftFace_ != nullptr) FT_Done_Face(ftFace_);
}

bool FontFace::hasGlyph(char32_t code) const {
  hb_codepoint_t glyph = 0;
  // Glyph 0 is the font's missing-glyph box, so it counts as absent.
  return hb_font_get_nominal_glyph(hbFont_, code, &glyph) && glyph != 0;
}

}  // namespace mervalo

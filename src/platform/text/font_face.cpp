/*
 * Opens font bytes in both FreeType and HarfBuzz, then builds sizes on top. Each FontFace shares
 * ownership of its FontFile and adds its own FT_Size and hb_font_t. The shared FT_Face has one
 * active size at a time, so glyphs() activates its own before returning the face.
 */
#include "platform/text/font_face.h"

#include FT_SIZES_H

#include <cmath>

namespace mervalo {

std::shared_ptr<FontFile> FontFile::open(FT_Library library, std::shared_ptr<const std::string> bytes) {
  if (!bytes || bytes->empty()) return nullptr;
  std::shared_ptr<FontFile> file(new FontFile);
  file->bytes_ = std::move(bytes);
  const auto* data = reinterpret_cast<const FT_Byte*>(file->bytes_->data());
  if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(file->bytes_->size()), 0, &file->ftFace_) != 0) {
    file->ftFace_ = nullptr;
    return nullptr;
  }
  // Read-only mode uses the bytes in place, so bytes_ must outlive the face; the face holds its
  // own blob reference.
  hb_blob_t* blob = hb_blob_create(file->bytes_->data(), static_cast<unsigned>(file->bytes_->size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  file->hbFace_ = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  return file;
}

FontFile::~FontFile() {
  if (hbFace_ != nullptr) hb_face_destroy(hbFace_);
  if (ftFace_ != nullptr) FT_Done_Face(ftFace_);
}

std::unique_ptr<FontFace> FontFace::open(std::shared_ptr<FontFile> file, float pixelSize) {
  const int scale = static_cast<int>(std::lround(pixelSize * 64));  // 26.6 fixed point
  if (scale <= 0 || !file) return nullptr;

  std::unique_ptr<FontFace> face(new FontFace);
  face->file_ = std::move(file);
  FT_Face glyphs = face->file_->glyphs();
  if (FT_New_Size(glyphs, &face->size_) != 0) {
    face->size_ = nullptr;
    return nullptr;
  }
  // FT_Set_Char_Size alters the active size, so without activating first it would resize another
  // FontFace. At 72 dpi one point is one pixel.
  if (FT_Activate_Size(face->size_) != 0 || FT_Set_Char_Size(glyphs, 0, scale, 72, 72) != 0) return nullptr;

  face->hbFont_ = hb_font_create(face->file_->shaping());
  hb_font_set_scale(face->hbFont_, scale, scale);

  hb_font_extents_t extents{};
  hb_font_get_h_extents(face->hbFont_, &extents);
  face->ascent_ = static_cast<int>(std::ceil(extents.ascender / 64.0));
  // Descenders are negative below the baseline: -210 gives ceil(3.28) = 4.
  face->descent_ = static_cast<int>(std::ceil(-extents.descender / 64.0));
  face->lineHeight_ = static_cast<float>(extents.ascender - extents.descender + extents.line_gap) / 64.0f;
  return face;
}

FontFace::~FontFace() {
  if (hbFont_ != nullptr) hb_font_destroy(hbFont_);
  // file_ is released after this body, so the FT_Face still exists here.
  if (size_ != nullptr) FT_Done_Size(size_);
}

FT_Face FontFace::glyphs() const {
  FT_Activate_Size(size_);
  return file_->glyphs();
}

bool FontFace::hasGlyph(char32_t code) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(hbFont_, code, &glyph) && glyph != 0;
}

}  // namespace mervalo

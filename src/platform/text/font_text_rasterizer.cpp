#include "platform/text/font_text_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/text/utf8.h"
#include "platform/files/file_resources.h"
#include "platform/text/font_face.h"
#include "platform/text/font_families.h"
#include "platform/text/text_runs.h"

#include FT_OUTLINE_H

namespace mervalo {

namespace {
// Labels come in a handful of sizes (and fitting one to its box tries a few more); a runaway caller
// animating the size must not grow the cache forever. A size costs its faces a few KB each, and opening one
// again costs little: the files' faces stay open.
constexpr size_t kMaxCachedSizes = 16;
}  // namespace

// One family at one size: slot 0 is the base font, the others follow the family's script table. A slot's
// face opens when a character first needs it (most text needs one or two of the family's fonts); a missing
// file leaves it null. Slots that share a file share its face.
struct FontTextRasterizer::SizedFamily {
  std::vector<std::string> files;
  std::vector<hb_script_t> scripts;
  std::vector<std::shared_ptr<FontFace>> faces;
  std::vector<bool> tried;
  std::map<std::string, std::shared_ptr<FontFace>> byFile;
  std::function<std::unique_ptr<FontFace>(const std::string&)> open;
  std::function<bool(const std::string&)> arriving;  // may be null

  const FontFace* face(std::size_t k) {
    if (!tried[k]) {
      std::shared_ptr<FontFace>& shared = byFile[files[k]];
      if (!shared) shared = open(files[k]);
      faces[k] = shared;
      // A file still on its way is tried again when text next needs it.
      tried[k] = shared || !arriving || !arriving(files[k]);
    }
    return faces[k].get();
  }
  const FontFace* base() { return face(0); }

  int pick(char32_t code, hb_script_t script) {
    int preferred = 0;
    for (std::size_t k = 1; k < files.size(); ++k) {
      if (scripts[k] == script && face(k)) preferred = static_cast<int>(k);
    }
    if (face(preferred) && face(preferred)->hasGlyph(code)) return preferred;
    for (std::size_t k = 0; k < files.size(); ++k) {
      if (face(k) && face(k)->hasGlyph(code)) return static_cast<int>(k);
    }
    return preferred;  // nobody has it: the preferred font draws its missing-glyph box
  }
};

std::unique_ptr<FontTextRasterizer> FontTextRasterizer::openComplete(const ResourceSource& resources,
                                                                     std::string_view folder,
                                                                     const std::string& shownFolder,
                                                                     std::string& error) {
  auto text = std::make_unique<FontTextRasterizer>(resources, folder);
  if (const auto missing = text->missingFiles(); !missing.empty()) {
    error = "font files are missing from " + shownFolder + ": " + missing.front();
    return nullptr;
  }
  return text;
}

FontTextRasterizer::FontTextRasterizer(const ResourceSource& resources, std::string_view folder)
    : FontTextRasterizer([&resources, prefix = folder.empty() ? std::string() : std::string(folder) + "/"](
                             const std::string& file) { return resources.read(prefix + file); },
                         [&resources, prefix = folder.empty() ? std::string() : std::string(folder) + "/"](
                             const std::string& file) { return resources.arriving(prefix + file); },
                         [&resources, prefix = folder.empty() ? std::string() : std::string(folder) + "/"](
                             const std::string& file) { return resources.filePath(prefix + file); }) {}

FontTextRasterizer::FontTextRasterizer(const std::filesystem::path& fontsFolder)
    : FontTextRasterizer(
          [files = FileResources(fontsFolder)](const std::string& file) { return files.read(file); }, nullptr,
          [files = FileResources(fontsFolder)](const std::string& file) { return files.filePath(file); }) {}

FontTextRasterizer::FontTextRasterizer(FileReader read, FileArriving arriving, FilePlace place)
    : read_(std::move(read)), arriving_(std::move(arriving)), place_(std::move(place)) {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  buffer_ = hb_buffer_create();
}

FontTextRasterizer::~FontTextRasterizer() {
  families_.clear();  // sizes before the files they are of, files before the library that made them
  fontFiles_.clear();
  hb_buffer_destroy(buffer_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

std::shared_ptr<const std::string> FontTextRasterizer::fileBytes(const std::string& file) {
  if (auto it = files_.find(file); it != files_.end()) return it->second;
  std::optional<std::string> bytes = read_(file);
  if (!bytes) return nullptr;
  return files_[file] = std::make_shared<const std::string>(std::move(*bytes));
}

std::unique_ptr<FontFace> FontTextRasterizer::openFace(const std::string& file, float pixelSize) {
  if (library_ == nullptr) return nullptr;
  std::shared_ptr<FontFile>& opened = fontFiles_[file];
  if (!opened) {
    auto bytes = fileBytes(file);
    if (!bytes) return nullptr;
    opened = FontFile::open(library_, std::move(bytes));
  }
  return opened ? FontFace::open(opened, pixelSize) : nullptr;
}

std::vector<std::string> FontTextRasterizer::missingFiles() const {
  std::vector<std::string> missing;
  // Opened only to check, and then closed: a font is read when text first needs it. A file on disk is opened
  // where it lies, so that FreeType maps the few tables it looks at rather than the whole file being read
  // (every font is read before the first frame otherwise, which needs one).
  const auto opens = [&](const std::string& file) {
    if (!library_) return false;
    const std::string place = place_ ? place_(file) : std::string();
    if (!place.empty() && place.ends_with(file)) {
      // Face -1: FreeType only tells whether it knows the format and how many faces the file holds.
      FT_Face face = nullptr;
      if (FT_New_Face(library_, place.c_str(), -1, &face) != 0) return false;
      const bool any = face->num_faces > 0;
      FT_Done_Face(face);
      return any;
    }
    std::optional<std::string> bytes = read_(file);
    return bytes && FontFile::open(library_, std::make_shared<const std::string>(std::move(*bytes)));
  };
  const auto check = [&](const std::string& file) {
    if (arriving_ && arriving_(file)) return;
    if (!opens(file)) missing.push_back(file);
  };
  for (const FontFamily& family : fontFamilies()) {
    check(family.baseFile);
    for (const ScriptFont& font : family.scriptFiles) check(font.file);
  }
  return missing;
}

bool FontTextRasterizer::arriving(std::string_view utf8, const FontSpec& font) {
  if (!arriving_) return false;
  const FontFamily& files = findFontFamily(font.family);
  if (arriving_(files.baseFile)) return true;
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  for (std::size_t at = 0; at < utf8.size();) {
    const DecodedChar c = decodeUtf8(utf8, at);
    at += static_cast<std::size_t>(c.bytes);
    const hb_script_t script = hb_unicode_script(unicode, c.code);
    for (const ScriptFont& scriptFont : files.scriptFiles) {
      if (scriptFont.script == script && arriving_(scriptFont.file)) return true;
    }
  }
  return false;
}

FontTextRasterizer::SizedFamily& FontTextRasterizer::family(const FontSpec& font) {
  const FontFamily& files = findFontFamily(font.family);
  const int size64 = static_cast<int>(std::lround(std::max(font.size, 0.0f) * 64));
  const auto key = std::make_pair(files.name, size64);
  if (auto it = families_.find(key); it != families_.end()) return *it->second;

  if (families_.size() >= kMaxCachedSizes) families_.clear();
  auto sized = std::make_unique<SizedFamily>();
  const float pixelSize = static_cast<float>(size64) / 64.0f;
  sized->files.push_back(files.baseFile);
  sized->scripts.push_back(HB_SCRIPT_COMMON);
  for (const ScriptFont& script : files.scriptFiles) {
    sized->files.push_back(script.file);
    sized->scripts.push_back(script.script);
  }
  sized->faces.resize(sized->files.size());
  sized->tried.resize(sized->files.size());
  sized->open = [this, pixelSize](const std::string& file) { return openFace(file, pixelSize); };
  sized->arriving = arriving_;
  return *families_.emplace(key, std::move(sized)).first->second;
}

FontTextRasterizer::Shaping FontTextRasterizer::shapeLine(std::string_view text, const FontSpec& font) {
  Shaping out;
  SizedFamily& sized = family(font);
  if (sized.base() == nullptr) return out;

  // The fonts have no glyphs for control characters (tabs from a text file, stray bytes): they show as
  // blanks rather than boxes. One byte for one byte, so clusters still point into the caller's text.
  std::string utf8(text);
  for (char& c : utf8) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }

  const std::vector<TextRun> runs =
      splitRuns(utf8, [&](char32_t code, hb_script_t script) { return sized.pick(code, script); });
  int ascent = 0, descent = 0;
  float pen = 0;
  for (const TextRun& run : runs) {
    const FontFace* face = sized.face(run.font) ? sized.face(run.font) : sized.base();
    ascent = std::max(ascent, face->ascent());
    descent = std::max(descent, face->descent());

    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf8(buffer_, utf8.data(), static_cast<int>(utf8.size()), run.start, run.end - run.start);
    hb_buffer_set_direction(buffer_, run.rightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, run.script);  // no language: the same shapes whatever the locale
    // Arabic left to right is shaped text in drawing order: the font's contextual substitutions expect
    // reading order and could only misfire on it.
    static const hb_feature_t kDrawnAsStored[] = {{HB_TAG('c', 'a', 'l', 't'), 0, 0, ~0u},
                                                  {HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u},
                                                  {HB_TAG('r', 'l', 'i', 'g'), 0, 0, ~0u},
                                                  {HB_TAG('c', 'l', 'i', 'g'), 0, 0, ~0u}};
    const bool drawnAsStored = run.script == HB_SCRIPT_ARABIC && !run.rightToLeft();
    hb_shape(face->shaper(), buffer_, drawnAsStored ? kDrawnAsStored : nullptr, drawnAsStored ? 4 : 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    for (unsigned k = 0; k < count; ++k) {
      const float advance = static_cast<float>(positions[k].x_advance) / 64.0f;
      out.line.glyphs.push_back({static_cast<int>(infos[k].cluster), pen, advance});
      out.placed.push_back({face, infos[k].codepoint, pen + static_cast<float>(positions[k].x_offset) / 64.0f,
                            static_cast<float>(positions[k].y_offset) / 64.0f});
      pen += advance;
    }
  }
  if (runs.empty()) ascent = sized.base()->ascent(), descent = sized.base()->descent();
  // The baseline sits where the base font puts it: a script font with a taller box (Arabic's is 1.37 em
  // against 1.07) would push its letters down and out of one-line labels. Rows above it are added
  // only for ink that reaches there (stacked marks).
  const int baseAscent = sized.base()->ascent();
  if (ascent > baseAscent) {
    float inkAbove = 0;
    for (const PlacedGlyph& placed : out.placed) {
      hb_glyph_extents_t extents{};
      if (!hb_font_get_glyph_extents(placed.face->shaper(), placed.glyph, &extents)) continue;
      if (extents.width == 0 || extents.height == 0) continue;
      inkAbove = std::max(inkAbove, static_cast<float>(extents.y_bearing) / 64.0f + placed.y);
    }
    const int needed = std::max(baseAscent, static_cast<int>(std::ceil(inkAbove)));
    ascent = std::min(ascent, needed);
  }
  out.line.width = pen;
  out.line.ascent = static_cast<float>(ascent);
  out.line.descent = static_cast<float>(descent);

  // The ink from the outlines' boxes, kept to the rows render() draws (it clips at ascent and descent).
  float inkTop = out.line.ascent + out.line.descent, inkBottom = 0;
  float inkLeft = pen, inkRight = 0;
  for (const PlacedGlyph& placed : out.placed) {
    hb_glyph_extents_t extents{};
    if (!hb_font_get_glyph_extents(placed.face->shaper(), placed.glyph, &extents)) continue;
    if (extents.width == 0 || extents.height == 0) continue;  // a blank
    const float top = static_cast<float>(extents.y_bearing) / 64.0f + placed.y;
    const float bottom = top + static_cast<float>(extents.height) / 64.0f;  // height is negative
    inkTop = std::min(inkTop, out.line.ascent - top);
    inkBottom = std::max(inkBottom, out.line.ascent - bottom);
    const float left = static_cast<float>(extents.x_bearing) / 64.0f + placed.x;
    inkLeft = std::min(inkLeft, left);
    inkRight = std::max(inkRight, left + static_cast<float>(extents.width) / 64.0f);
  }
  if (inkBottom > inkTop) {
    out.line.inkTop = std::max(inkTop, 0.0f);
    out.line.inkBottom = std::min(inkBottom, out.line.ascent + out.line.descent);
    // render() draws from the line's start to its width: ink beyond is not drawn.
    out.line.inkLeft = std::max(inkLeft, 0.0f);
    out.line.inkRight = std::min(inkRight, std::ceil(pen));
  }
  return out;
}

ShapedLine FontTextRasterizer::shape(std::string_view utf8, const FontSpec& font) {
  return shapeLine(utf8, font).line;
}

int FontTextRasterizer::missingGlyphs(std::string_view utf8, const FontSpec& font) {
  const Shaping shaping = shapeLine(utf8, font);
  return static_cast<int>(std::count_if(shaping.placed.begin(), shaping.placed.end(),
                                        [](const PlacedGlyph& placed) { return placed.glyph == 0; }));
}

std::vector<char32_t> FontTextRasterizer::missingCodePoints(std::string_view utf8, const FontSpec& font) {
  SizedFamily& sized = family(font);
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<char32_t> missing;
  for (size_t i = 0; i < utf8.size();) {
    const DecodedChar c = decodeUtf8(utf8, i);
    i += c.bytes;
    if (c.code < 0x20 || c.code == 0x7F) continue;
    if (hb_unicode_general_category(unicode, c.code) == HB_UNICODE_GENERAL_CATEGORY_FORMAT) continue;
    bool drawn = false;
    for (std::size_t k = 0; k < sized.files.size() && !drawn; ++k)
      drawn = sized.face(k) && sized.face(k)->hasGlyph(c.code);
    if (!drawn && std::find(missing.begin(), missing.end(), c.code) == missing.end())
      missing.push_back(c.code);
  }
  return missing;
}

float FontTextRasterizer::lineHeight(const FontSpec& font) {
  const FontFace* base = family(font).base();
  return base != nullptr ? base->lineHeight() : 0.0f;
}

PixelImage FontTextRasterizer::render(std::string_view utf8, const FontSpec& font) {
  const Shaping shaping = shapeLine(utf8, font);
  PixelImage image;
  const int ascent = static_cast<int>(shaping.line.ascent);
  image.width = static_cast<int>(std::ceil(shaping.line.width));
  image.height = ascent + static_cast<int>(shaping.line.descent);
  if (image.width <= 0 || image.height <= 0) return PixelImage{};

  std::vector<std::uint8_t> coverage(static_cast<size_t>(image.width) * image.height, 0);
  for (const PlacedGlyph& placed : shaping.placed) {
    FT_Face face = placed.face->glyphs();
    if (FT_Load_Glyph(face, placed.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) continue;
    // Whole pixels go to the bitmap position, the fraction into the outline, so glyphs keep the
    // shaper's sub-pixel spacing.
    const float left = std::floor(placed.x);
    FT_Outline_Translate(&face->glyph->outline, std::lround((placed.x - left) * 64),
                         std::lround(placed.y * 64));
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
    const int x0 = static_cast<int>(left) + face->glyph->bitmap_left;
    const int y0 = ascent - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const int y = y0 + static_cast<int>(row);
      if (y < 0 || y >= image.height) continue;
      const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      for (unsigned column = 0; column < bitmap.width; ++column) {
        const int x = x0 + static_cast<int>(column);
        if (x < 0 || x >= image.width) continue;
        std::uint8_t& alpha = coverage[static_cast<size_t>(y) * image.width + x];
        // Overlapping glyphs (joined letters, marks) combine as a union, not a sum.
        alpha = static_cast<std::uint8_t>(alpha + source[column] - alpha * source[column] / 255);
      }
    }
  }

  image.rgba.resize(coverage.size() * 4);
  for (size_t k = 0; k < coverage.size(); ++k) {
    image.rgba[k * 4 + 0] = image.rgba[k * 4 + 1] = image.rgba[k * 4 + 2] = 255;
    image.rgba[k * 4 + 3] = coverage[k];
  }
  return image;
}

}  // namespace mervalo

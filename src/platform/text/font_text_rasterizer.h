// Shapes lines with HarfBuzz and draws them with FreeType, from the font files of the assets.
// Families "sans" and "sans-bold"; each line is split into runs by bidi level and script, and each run gets
// the family's font for its script (falling back to any font of the family that has the character).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/resource_source.h"
#include "engine/text/text_rasterizer.h"
#include "platform/text/fribidi_line_order.h"
#include "platform/text/unibreak_line_breaker.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct hb_buffer_t hb_buffer_t;

namespace mervalo {

class FontFace;
class FontFile;

class FontTextRasterizer final : public TextRasterizer {
 public:
  // Reads a font file of the known families from `folder` of the resources when text first needs it (all of
  // them are about 2 MB; most text needs one or two), so the resources must outlive the rasterizer.
  explicit FontTextRasterizer(const ResourceSource& resources, std::string_view folder = "fonts");
  // The same from a folder on disk that holds the font files themselves.
  explicit FontTextRasterizer(const std::filesystem::path& fontsFolder);
  ~FontTextRasterizer() override;
  FontTextRasterizer(const FontTextRasterizer&) = delete;
  FontTextRasterizer& operator=(const FontTextRasterizer&) = delete;

  ShapedLine shape(std::string_view utf8, const FontSpec& font) override;
  float lineHeight(const FontSpec& font) override;
  PixelImage render(std::string_view utf8, const FontSpec& font) override;
  const LineBreaker* lineBreaker() const override { return &breaker_; }
  // Asks the resources whether the family's base file or the file of a script the text uses is arriving.
  bool arriving(std::string_view utf8, const FontSpec& font) override;
  const LineOrder* lineOrder() const override { return &order_; }

  // Characters of the line that no font of the family can draw (they show as boxes): for checking texts.
  int missingGlyphs(std::string_view utf8, const FontSpec& font);

  // The characters of the text that no font of the family has, each once, in order of appearance;
  // controls and invisible format characters are left out. For checking texts before they ship.
  std::vector<char32_t> missingCodePoints(std::string_view utf8, const FontSpec& font);

  // Font files of the known families that are missing or do not open (those still arriving are not
  // checked: they come later, packed by the same build that shipped the rest). Without a family's base
  // file its text measures and draws as nothing, so the game should refuse to start when one is listed.
  std::vector<std::string> missingFiles() const;
  // The rasterizer on `folder` of the resources, or null with `error` naming the first missing file
  // ("font files are missing from SHOWN: ..."): what every shell checks before it starts the game.
  static std::unique_ptr<FontTextRasterizer> openComplete(const ResourceSource& resources,
                                                          std::string_view folder,
                                                          const std::string& shownFolder, std::string& error);

 private:
  struct SizedFamily;
  struct PlacedGlyph {
    const FontFace* face = nullptr;
    unsigned glyph = 0;
    float x = 0, y = 0;  // pen plus offsets; y up from the baseline
  };
  struct Shaping {
    ShapedLine line;
    std::vector<PlacedGlyph> placed;
  };

  SizedFamily& family(const FontSpec& font);
  Shaping shapeLine(std::string_view text, const FontSpec& font);

  using FileReader = std::function<std::optional<std::string>(const std::string& file)>;
  using FileArriving = std::function<bool(const std::string& file)>;
  using FilePlace = std::function<std::string(const std::string& file)>;
  explicit FontTextRasterizer(FileReader read, FileArriving arriving = nullptr, FilePlace place = nullptr);
  std::shared_ptr<const std::string> fileBytes(const std::string& file);
  std::unique_ptr<FontFace> openFace(const std::string& file, float pixelSize);

  FileReader read_;
  FileArriving arriving_;  // null: every file is there or never will be
  FilePlace place_;        // the file on disk, or empty (null: none is)
  std::map<std::string, std::shared_ptr<const std::string>> files_;  // font bytes read so far, by file name
  // Files opened so far, by name: every size of a file shares their faces.
  std::map<std::string, std::shared_ptr<FontFile>> fontFiles_;
  FT_Library library_ = nullptr;
  hb_buffer_t* buffer_ = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<SizedFamily>> families_;  // (family, size in 1/64 px)
  UnibreakLineBreaker breaker_;
  FribidiLineOrder order_;
};

}  // namespace mervalo

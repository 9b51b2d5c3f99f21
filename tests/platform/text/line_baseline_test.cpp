// Every script's letters stand on the base font's baseline, so a one-line label centres them in its box
// whatever font draws them: a script font's taller box (Arabic, CJK) must not push them down.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/text_layout.h"
#include "platform/text/font_text_rasterizer.h"
#include "platform/text/fribidi_arabic_shaper.h"

namespace mervalo {
namespace {

enum class Baseline {
  Latin,       // where the base font puts it
  Higher,      // a script font with a shorter box (Indic) keeps its own, so its marks below still fit
  RaisedRows,  // marks stacked above the base font's ascent get rows of their own, not clipped
};

struct BaselineCase {
  std::string text;
  bool shaped;  // through the Arabic shaper first, as the screens do
  Baseline baseline;
  bool fitsOneLineBox;
};

int firstInkRow(const PixelImage& image) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] != 0) return y;
  return -1;
}

TEST(LineBaseline, EveryScriptSitsOnTheLatinBaselineAndInsideAOneLineBox) {
  FontTextRasterizer rasterizer{MERVALO_SOURCE_DIR "/assets/fonts"};
  FribidiArabicShaper shaper;
  const BaselineCase cases[] = {
      {"Failure", false, Baseline::Latin, true},
      {"Başarısız", false, Baseline::Latin, true},
      {"ẫỗ", false, Baseline::Latin, true},
      {"فشل", true, Baseline::Latin, true},  // shaped Arabic: drawn low and out of its box before
      {"مستوى1", true, Baseline::Latin, true},
      {"ناکامی", true, Baseline::Latin, true},
      {"مرحبا", false, Baseline::Latin, true},  // logical Arabic, shaped by HarfBuzz
      {"لَّ", false, Baseline::Latin, true},
      {"失敗", false, Baseline::Latin, true},
      {"실패", false, Baseline::Latin, true},
      {"ล้มเหลว", false, Baseline::Latin, true},
      {"ውድቀት", false, Baseline::Latin, true},
      {"विफल", false, Baseline::Higher, true},
      {"ব্যর্থ", false, Baseline::Higher, true},
      {"نًّ", false, Baseline::RaisedRows, false},
  };
  for (const float size : {40.0f, 72.0f}) {
    const FontSpec font{"sans-bold", size};
    const float latinAscent = rasterizer.shape("Failure", font).ascent;
    TextStyle style;
    style.font = font;
    style.wrap = false;
    // One line box of the base font: ribbon titles and buttons are about this tall.
    const Vec2 box{1000, rasterizer.lineHeight(font)};
    for (const BaselineCase& c : cases) {
      SCOPED_TRACE(c.text + " at " + std::to_string(size));
      const std::string text = c.shaped ? shaper.shape(c.text, {}) : c.text;
      const ShapedLine line = rasterizer.shape(text, font);
      switch (c.baseline) {
        case Baseline::Latin:
          EXPECT_EQ(line.ascent, latinAscent);
          break;
        case Baseline::Higher:
          EXPECT_LT(line.ascent, latinAscent);
          break;
        case Baseline::RaisedRows:
          EXPECT_GT(line.ascent, latinAscent);
          break;
      }
      EXPECT_GE(firstInkRow(rasterizer.render(text, font)), 0);
      const TextLayout laid = layoutText(rasterizer, text, style, box);
      ASSERT_EQ(laid.lines.size(), 1u);
      EXPECT_EQ(laid.overflow, !c.fitsOneLineBox)
          << "ink " << laid.lines[0].inkTop << ".." << laid.lines[0].inkBottom << " in " << box.y;
    }
  }
}

}  // namespace
}  // namespace mervalo

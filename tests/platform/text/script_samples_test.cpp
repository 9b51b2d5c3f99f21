// Draws a word or two of every script the game ships into one picture, build/<preset>/text-samples.png,
// for a reader to look at (Arabic joined and read from the right, marks on their letters, no boxes), and
// checks what a program can: ink everywhere, no missing characters, shaped Arabic drawn as HarfBuzz
// draws the same words from reading order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/picture/png_file.h"
#include "platform/text/font_text_rasterizer.h"
#include "platform/text/fribidi_arabic_shaper.h"

namespace mervalo {
namespace {

struct Sample {
  const char* text;
  bool arabic;  // goes through the Arabic shaper, as the game does
  bool urdu;
};

const Sample kSamples[] = {
    {"Level 12 — Play Settings", false, false},  {"레벨 시작 설정 언어", false, false},
    {"レベル スタート 設定 言語", false, false}, {"ระดับ เริ่ม ตั้งค่า ภาษา สวัสดีครับ", false, false},
    {"स्तर शुरू सेटिंग्स भाषा क्षमा", false, false},    {"স্তর শুরু সেটিংস ভাষা ক্ষমা", false, false},
    {"ደረጃ ጀምር ቅንብሮች ቋንቋ", false, false},         {"المستوى 12 ابدأ اللغة", true, false},
    {"درجہ 12 شروع زبان ٹیپ کریں", true, true},  {"Уровень Επίπεδο Cấp độ Başla", false, false},
};

// Black on white, so that the picture reads like a page.
void paste(const PixelImage& line, PixelImage& page, int x, int y) {
  for (int row = 0; row < line.height && y + row < page.height; ++row) {
    for (int column = 0; column < line.width && x + column < page.width; ++column) {
      const std::uint8_t alpha = line.rgba[(static_cast<size_t>(row) * line.width + column) * 4 + 3];
      std::uint8_t* pixel = &page.rgba[(static_cast<size_t>(y + row) * page.width + x + column) * 4];
      const auto value = static_cast<std::uint8_t>(std::min<int>(pixel[0], 255 - alpha));
      pixel[0] = pixel[1] = pixel[2] = value;
    }
  }
}

int inkPixels(const PixelImage& image) {
  int count = 0;
  for (size_t k = 3; k < image.rgba.size(); k += 4) count += image.rgba[k] > 127;
  return count;
}

TEST(ScriptSamples, EveryScriptDrawsWithItsFontsAndShapes) {
  FontTextRasterizer rasterizer{MERVALO_SOURCE_DIR "/assets/fonts"};
  const FribidiArabicShaper shaper;
  PixelImage page;
  page.width = 1400;
  page.height = 1500;
  page.rgba.assign(static_cast<size_t>(page.width) * page.height * 4, 255);
  int y = 10;
  for (const char* family : {"sans", "sans-bold"}) {
    const FontSpec font{family, 48};
    for (const Sample& sample : kSamples) {
      const std::string text =
          sample.arabic ? shaper.shape(sample.text, {false, true, sample.urdu}) : std::string(sample.text);
      EXPECT_TRUE(rasterizer.missingCodePoints(text, font).empty()) << family << " " << sample.text;
      EXPECT_EQ(rasterizer.missingGlyphs(text, font), 0) << family << " " << sample.text;
      const PixelImage line = rasterizer.render(text, font);
      EXPECT_GT(inkPixels(line), 200) << family << " " << sample.text;
      if (sample.arabic) {
        // The presentation forms draw the very glyphs the font's own joining picks: same ink, give or take
        // the digits, which differ (Eastern here, Western there).
        const std::string western = shaper.shape(sample.text, {false, false, sample.urdu});
        const PixelImage fromReadingOrder = rasterizer.render(sample.text, font);
        EXPECT_NEAR(rasterizer.render(western, font).width, fromReadingOrder.width, 2) << sample.text;
        EXPECT_NEAR(inkPixels(rasterizer.render(western, font)), inkPixels(fromReadingOrder),
                    inkPixels(fromReadingOrder) / 50)
            << sample.text;
      }
      paste(line, page, 10, y);
      y += static_cast<int>(rasterizer.lineHeight(font)) + 4;
    }
  }
  EXPECT_TRUE(writePng(page, MERVALO_BINARY_DIR "/text-samples.png"));
}

}  // namespace
}  // namespace mervalo

#include "platform/text/font_text_rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/text/text_layout.h"
#include "platform/files/file_resources.h"
#include "platform/text/fribidi_arabic_shaper.h"

namespace mervalo {
namespace {

// The shipped assets, with some font files hidden, replaced by junk, or still on their way.
class AlteredFonts final : public ResourceSource {
 public:
  std::set<std::string> hidden, junk, onTheWay;
  std::optional<std::string> read(std::string_view path) const override {
    const std::string name{path};
    if (hidden.count(name) || onTheWay.count(name)) return std::nullopt;
    if (junk.count(name)) return std::string("not a font at all");
    return assets_.read(path);
  }
  std::string filePath(std::string_view) const override { return {}; }
  bool arriving(std::string_view path) const override { return onTheWay.count(std::string(path)) > 0; }

 private:
  FileResources assets_{MERVALO_SOURCE_DIR "/assets"};
};

class FontTextRasterizerTest : public ::testing::Test {
 protected:
  FontTextRasterizer rasterizer{MERVALO_SOURCE_DIR "/assets/fonts"};
};

bool hasInk(const PixelImage& image) {
  for (size_t k = 3; k < image.rgba.size(); k += 4) {
    if (image.rgba[k] > 0) return true;
  }
  return false;
}

TEST_F(FontTextRasterizerTest, EveryFontFileShips) { EXPECT_TRUE(rasterizer.missingFiles().empty()); }

TEST_F(FontTextRasterizerTest, ShapingHelloGivesFiveGlyphsLeftToRight) {
  const ShapedLine line = rasterizer.shape("Hello", {"sans", 40});
  ASSERT_EQ(line.glyphs.size(), 5u);
  float pen = 0;
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(line.glyphs[k].cluster, k);
    EXPECT_FLOAT_EQ(line.glyphs[k].x, pen);
    EXPECT_GT(line.glyphs[k].advance, 0);
    pen += line.glyphs[k].advance;
  }
  EXPECT_FLOAT_EQ(line.width, pen);
  EXPECT_GT(line.ascent, 30);  // the em is 40 px; ascent and descent together exceed it
  EXPECT_GT(line.ascent + line.descent, 40);
}

struct SampleCase {
  const char* text;
  const char* family;
};

TEST_F(FontTextRasterizerTest, RendersEveryShippedScriptWithoutMissingGlyphs) {
  const SampleCase cases[] = {
      {"Hello", "sans"},          {"Привет, мир!", "sans"},    {"Γειά σου", "sans-bold"},
      {"Ünïcödé ß", "sans-bold"}, {"مرحبا بالعالم", "sans"},   {"שלום", "sans"},
      {"สวัสดีครับ", "sans"},        {"नमस्ते दुनिया", "sans-bold"}, {"Level 12 — مرحبا", "sans"},
  };
  for (const SampleCase& c : cases) {
    const FontSpec font{c.family, 36};
    const ShapedLine line = rasterizer.shape(c.text, font);
    const PixelImage image = rasterizer.render(c.text, font);
    EXPECT_EQ(rasterizer.missingGlyphs(c.text, font), 0) << c.text;
    EXPECT_EQ(image.width, static_cast<int>(std::ceil(line.width))) << c.text;
    EXPECT_EQ(image.height, static_cast<int>(line.ascent + line.descent)) << c.text;
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4) << c.text;
    EXPECT_TRUE(hasInk(image)) << c.text;
  }
}

TEST_F(FontTextRasterizerTest, InkIsWhiteWithAntialiasedAlphaInsideTheLine) {
  const PixelImage image = rasterizer.render("Hello", {"sans", 40});
  bool partial = false;
  for (size_t k = 0; k < image.rgba.size(); k += 4) {
    EXPECT_EQ(image.rgba[k], 255);
    partial = partial || (image.rgba[k + 3] > 0 && image.rgba[k + 3] < 255);
  }
  EXPECT_TRUE(partial);
  // Nothing of "Hello" reaches below the baseline except anti-aliasing: the descent rows stay clear.
  const int baseline = static_cast<int>(rasterizer.shape("Hello", {"sans", 40}).ascent);
  int inkBelow = 0;
  for (int y = baseline + 2; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) inkBelow += image.rgba[(y * image.width + x) * 4 + 3] > 0;
  }
  EXPECT_EQ(inkBelow, 0);
}

TEST_F(FontTextRasterizerTest, RightToLeftTextRunsInVisualOrder) {
  // Arabic letters are two bytes each: in visual order the clusters fall from left to right.
  const ShapedLine arabic = rasterizer.shape("مرحبا", {"sans", 40});
  ASSERT_FALSE(arabic.glyphs.empty());
  EXPECT_GT(arabic.glyphs.front().cluster, arabic.glyphs.back().cluster);

  // Latin first: the paragraph runs left to right and the Hebrew word sits to the right of "abc".
  const ShapedLine mixed = rasterizer.shape("abc שלום", {"sans", 40});
  ASSERT_GE(mixed.glyphs.size(), 8u);
  EXPECT_EQ(mixed.glyphs[0].cluster, 0);
  EXPECT_EQ(mixed.glyphs[2].cluster, 2);
  EXPECT_GT(mixed.glyphs[4].cluster, mixed.glyphs.back().cluster);
}

TEST_F(FontTextRasterizerTest, EdgeInputsGiveSaneResults) {
  EXPECT_EQ(rasterizer.render("", {"sans", 40}).width, 0);
  EXPECT_GT(rasterizer.shape("", {"sans", 40}).ascent, 0);  // an empty line still has a height
  EXPECT_EQ(rasterizer.shape("Hi", {"sans", 0}).glyphs.size(), 0u);
  EXPECT_EQ(rasterizer.missingGlyphs("a\xee\x80\x80"
                                     "b",
                                     {"sans", 40}),
            1);  // a private-use character
  EXPECT_EQ(rasterizer.shape("x", {"no-such-family", 40}).width, rasterizer.shape("x", {"sans", 40}).width);
  EXPECT_GT(rasterizer.shape("Hello", {"sans-bold", 40}).width,
            rasterizer.shape("Hello", {"sans", 40}).width);
  EXPECT_EQ(rasterizer.missingGlyphs("a\tb\x01"
                                     "c",
                                     {"sans", 40}),
            0);  // control characters show as blanks
  const ShapedLine broken = rasterizer.shape("ab\xff\xfe", {"sans", 40});  // malformed bytes never crash
  EXPECT_GE(broken.glyphs.size(), 2u);
}

TEST(FontTextRasterizer, MissingScriptFontLeavesItsTextToTheBaseFont) {
  AlteredFonts fonts;
  fonts.hidden = {"fonts/NotoSansThai-Regular.ttf"};
  FontTextRasterizer rasterizer(fonts);
  EXPECT_EQ(rasterizer.missingFiles(), std::vector<std::string>{"NotoSansThai-Regular.ttf"});
  EXPECT_GT(rasterizer.missingGlyphs("สวัสดี", {"sans", 40}), 0);
  EXPECT_EQ(rasterizer.missingGlyphs("สวัสดี", {"sans-bold", 40}), 0);  // the bold Thai font is there
  EXPECT_EQ(rasterizer.missingGlyphs("Hello", {"sans", 40}), 0);
}

TEST(FontTextRasterizer, AFontStillArrivingIsNotMissingAndIsUsedOnceItComes) {
  AlteredFonts fonts;
  fonts.onTheWay = {"fonts/NotoSansThai-Regular.ttf"};
  FontTextRasterizer rasterizer(fonts);
  EXPECT_TRUE(rasterizer.missingFiles().empty());
  EXPECT_TRUE(rasterizer.arriving("สวัสดี", {"sans", 40}));
  EXPECT_TRUE(rasterizer.arriving("Hello สวัสดี", {"sans", 40}));
  EXPECT_FALSE(rasterizer.arriving("Hello", {"sans", 40}));
  EXPECT_FALSE(rasterizer.arriving("สวัสดี", {"sans-bold", 40}));
  EXPECT_GT(rasterizer.missingGlyphs("สวัสดี", {"sans", 40}), 0) << "drawn before it came";
  fonts.onTheWay.clear();
  EXPECT_FALSE(rasterizer.arriving("สวัสดี", {"sans", 40}));
  EXPECT_EQ(rasterizer.missingGlyphs("สวัสดี", {"sans", 40}), 0) << "the same size tries the file again";
}

TEST(FontTextRasterizer, JunkBaseFontMeasuresAndDrawsNothing) {
  AlteredFonts fonts;
  fonts.junk = {"fonts/NotoSans-Regular.ttf"};
  FontTextRasterizer rasterizer(fonts);
  const std::vector<std::string> missing = rasterizer.missingFiles();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "NotoSans-Regular.ttf"), missing.end());
  EXPECT_EQ(rasterizer.shape("Hello", {"sans", 40}).width, 0);
  EXPECT_EQ(rasterizer.render("Hello", {"sans", 40}).rgba.size(), 0u);
  EXPECT_GT(rasterizer.shape("Hello", {"sans-bold", 40}).width, 0);
}

TEST_F(FontTextRasterizerTest, LayoutWrapsALongSentenceInsideTheBox) {
  const std::string sentence =
      "Match three equal tiles in the tray to clear them, and empty the whole board to win the level.";
  TextStyle style;
  style.font = {"sans", 40};
  const Vec2 box{400, 600};
  const TextLayout layout = layoutText(rasterizer, sentence, style, box);
  EXPECT_GE(layout.lines.size(), 4u);
  EXPECT_FALSE(layout.overflow);
  std::string joined;
  for (const LaidLine& line : layout.lines) {
    EXPECT_LE(line.width, box.x) << line.text;
    EXPECT_GE(line.origin.y, 0);
    EXPECT_LE(line.origin.y + line.height, box.y);
    joined += (joined.empty() ? "" : " ") + line.text;
  }
  EXPECT_EQ(joined, sentence);

  const TextLayout cyrillic =
      layoutText(rasterizer, "Соберите три одинаковые плитки в лотке", style, {300, 600});
  EXPECT_GE(cyrillic.lines.size(), 3u);
  EXPECT_FALSE(cyrillic.overflow);
}

// The ink a line reports is the rows its picture really covers (within the anti-aliased edge).
TEST_F(FontTextRasterizerTest, InkIsTheRowsTheLineDraws) {
  for (const char* text : {"mervalo", "50", "Égal", "mg", "-", "مرحبا", "เก่ง"}) {
    const FontSpec font{"sans", 60};
    const ShapedLine line = rasterizer.shape(text, font);
    const PixelImage image = rasterizer.render(text, font);
    int first = image.height, last = -1;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] == 0) continue;
        first = std::min(first, y);
        last = std::max(last, y);
      }
    }
    ASSERT_GE(last, 0) << text;
    EXPECT_NEAR(line.inkTop, first, 1.0) << text;
    EXPECT_NEAR(line.inkBottom, last + 1, 1.0) << text;
  }
  const ShapedLine blank = rasterizer.shape("   ", {"sans", 60});
  EXPECT_EQ(blank.inkTop, 0);
  EXPECT_EQ(blank.inkBottom, 0);
}

TEST_F(FontTextRasterizerTest, InkIsTheColumnsTheLineDraws) {
  for (const char* text : {"No", "Wo", " 50 ", "jay", "مرحبا",
                           "\xEF\xB7\xBC"
                           "0.19"}) {
    const FontSpec font{"sans", 60};
    const ShapedLine line = rasterizer.shape(text, font);
    const PixelImage image = rasterizer.render(text, font);
    int first = image.width, last = -1;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] == 0) continue;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    ASSERT_GE(last, 0) << text;
    EXPECT_NEAR(line.inkLeft, first, 1.0) << text;
    EXPECT_NEAR(line.inkRight, last + 1, 1.0) << text;
  }
  const ShapedLine blank = rasterizer.shape("   ", {"sans", 60});
  EXPECT_EQ(blank.inkLeft, 0);
  EXPECT_EQ(blank.inkRight, 0);
}

struct FitCase {
  const char* text;
  float size;
  Vec2 box;
  bool overflow;
};

// The font's line box is taller than most letters: text overflows only where the letters leave the box.
TEST_F(FontTextRasterizerTest, OverflowMeansTheLettersLeaveTheBox) {
  const FitCase cases[] = {
      {"mervalo", 190, {960, 240}, false},  // the title: a line box of 259 in 240, its letters well inside
      {"mervalo", 190, {960, 140}, true},  {"mervalo", 190, {560, 240}, true},  // wider than the box
      {"150", 30, {70, 40}, false},  // an aid's price under its button
      {"150", 30, {70, 18}, true},
  };
  for (const FitCase& c : cases) {
    TextStyle style;
    style.font = {"sans-bold", c.size};
    style.wrap = false;
    EXPECT_EQ(layoutText(rasterizer, c.text, style, c.box).overflow, c.overflow)
        << c.text << " at " << c.size << " in " << c.box.x << "x" << c.box.y;
  }
}

// A word of every script the game ships, shaped and drawn with no box in it, in both weights.
TEST_F(FontTextRasterizerTest, EveryScriptOfTheGameHasItsGlyphs) {
  const char* words[] = {"Level 0123456789",
                         "레벨",
                         "レベル",
                         "設定",
                         "ระดับ",
                         "स्तर",
                         "স্তর",
                         "ደረጃ",
                         "المستوى",
                         "درجہ",
                         "Уровень",
                         "Επίπεδο",
                         "Cấp độ",
                         "Başla",
                         "٠١٢٣٤٥٦٧٨٩ ۰۱۲۳۴۵۶۷۸۹"};
  const FribidiArabicShaper shaper;
  for (const char* family : {"sans", "sans-bold"}) {
    for (const char* word : words) {
      for (const std::string& text : {std::string(word), shaper.shape(word, {})}) {
        const FontSpec font{family, 36};
        EXPECT_EQ(rasterizer.missingGlyphs(text, font), 0) << family << " " << text;
        EXPECT_TRUE(rasterizer.missingCodePoints(text, font).empty()) << family << " " << text;
        EXPECT_TRUE(hasInk(rasterizer.render(text, font))) << family << " " << text;
      }
    }
  }
}

// Conjuncts shape into fewer glyphs than characters, no wider than their consonants apart: a ligature
// (one glyph, one cluster) or a half form before the full consonant.
TEST_F(FontTextRasterizerTest, IndicConjunctsShapeTogether) {
  struct Conjunct {
    const char* joined;  // consonant, virama, consonant
    const char* parts;   // the same consonants apart
    size_t glyphs;
  };
  const Conjunct cases[] = {{"क्ष", "कष", 1}, {"स्त", "सत", 2}, {"স্ত", "সত", 1}, {"ক্ষ", "কষ", 1}};
  for (const char* family : {"sans", "sans-bold"}) {
    for (const Conjunct& c : cases) {
      const ShapedLine joined = rasterizer.shape(c.joined, {family, 40});
      EXPECT_EQ(joined.glyphs.size(), c.glyphs) << c.joined;
      EXPECT_LT(joined.width, rasterizer.shape(c.parts, {family, 40}).width + 0.5f) << c.joined;
      EXPECT_EQ(joined.glyphs.front().cluster, 0) << c.joined;
    }
  }
}

struct MissingCase {
  const char* text;
  std::vector<char32_t> missing;
};

TEST_F(FontTextRasterizerTest, MissingCodePointsListsWhatNoFontHas) {
  const MissingCase cases[] = {
      {"", {}},
      {"abc レベル 레벨 ระดับ", {}},
      {"a\t\u200Db\u200F", {}},               // controls and invisible marks are not boxes
      {"a\U0001F600b\U0001F600", {0x1F600}},  // each once
      {"\u9F98 x \uBDC1", {0x9F98, 0xBDC1}},  // Han and Hangul outside the game's texts are not shipped
  };
  for (const MissingCase& c : cases) {
    EXPECT_EQ(rasterizer.missingCodePoints(c.text, {"sans", 30}), c.missing) << c.text;
  }
}

// The Arabic shaper's output is in drawing order: the glyphs follow the stored text from left to right,
// and it draws as wide as the same words shaped here from reading order.
TEST_F(FontTextRasterizerTest, ShapedArabicDrawsAsStored) {
  const FribidiArabicShaper shaper;
  const char* texts[] = {"مرحبا بكم", "من ab cd 12 سلام", "لا إله", "درجہ"};
  for (const char* text : texts) {
    const std::string shaped = shaper.shape(text, {true, false, false});
    const ShapedLine line = rasterizer.shape(shaped, {"sans", 40});
    ASSERT_FALSE(line.glyphs.empty()) << text;
    for (size_t k = 1; k < line.glyphs.size(); ++k) {
      EXPECT_GE(line.glyphs[k].cluster, line.glyphs[k - 1].cluster) << text << " glyph " << k;
    }
    EXPECT_EQ(rasterizer.missingGlyphs(shaped, {"sans", 40}), 0) << text;
    EXPECT_NEAR(line.width, rasterizer.shape(text, {"sans", 40}).width, 2.0f) << text;
  }
}

// A shaped sentence that wraps reads from the top line down: its first words are on the first line.
TEST_F(FontTextRasterizerTest, ShapedArabicWrapsWithItsFirstWordsOnTop) {
  const FribidiArabicShaper shaper;
  const char* words[] = {"مرحبا", "بكم", "في", "اللعبة", "الجديدة"};
  std::string sentence;
  float widest = 0;
  for (const char* word : words) {
    sentence += (sentence.empty() ? "" : " ") + std::string(word);
    widest = std::max(widest, rasterizer.shape(shaper.shape(word, {}), {"sans", 40}).width);
  }
  TextStyle style;
  style.font = {"sans", 40};
  style.h = HAlign::Right;
  const TextLayout layout = layoutText(rasterizer, shaper.shape(sentence, {}), style, {widest + 1, 500});
  ASSERT_GE(layout.lines.size(), 3u);
  // Drawn left to right, a line ends with its first word in reading order.
  const std::string first = shaper.shape(words[0], {}), last = shaper.shape(words[4], {});
  const std::string& top = layout.lines.front().text;
  EXPECT_EQ(top.substr(top.size() - first.size()), first);
  EXPECT_EQ(layout.lines.back().text.substr(0, last.size()), last);
  std::string drawn;  // the lines from the bottom up, joined, give back the shaped sentence
  for (auto line = layout.lines.rbegin(); line != layout.lines.rend(); ++line) {
    drawn += (drawn.empty() ? "" : " ") + line->text;
  }
  EXPECT_EQ(drawn, shaper.shape(sentence, {}));
}

TEST_F(FontTextRasterizerTest, WrappedRightToLeftLineStartingWithLatinReadsRightToLeft) {
  TextStyle style;
  style.font = {"sans", 40};
  style.h = HAlign::Right;
  const float width = std::max(rasterizer.shape("مرحبا بكم", style.font).width,
                               rasterizer.shape("abc مرحبا", style.font).width) +
                      1;
  const std::string text = "مرحبا بكم abc مرحبا";
  const TextLayout layout = layoutText(rasterizer, text, style, {width, 500});
  ASSERT_EQ(layout.lines.size(), 2u);
  const LaidLine& second = layout.lines[1];
  ASSERT_EQ(second.text.substr(second.text.size() - 14), "abc مرحبا");
  // In the right-to-left paragraph "abc" comes first and so stands at the right.
  const int a = static_cast<int>(text.find("abc"));
  float latinX = -1, arabicX = -1;
  for (const LaidGlyph& g : second.glyphs) {
    if (g.cluster == a) latinX = g.rect.x;
    if (g.cluster > a + 3) arabicX = std::max(arabicX, g.rect.x);
  }
  EXPECT_GT(latinX, arabicX);
  EXPECT_EQ(rasterizer.missingGlyphs(second.text, style.font), 0);  // the mark is invisible, not a box
}

// A currency sign and its amount are two things side by side: clear columns between their letters, whichever
// side the sign takes (the catalog writes the rial sign both before and after the amount).
TEST_F(FontTextRasterizerTest, ACurrencySignStandsClearOfItsAmount) {
  struct Case {
    const char* text;
    const char* family;
    float size;
  };
  const Case cases[] = {
      {"\xEF\xB7\xBC"
       "0.19",
       "sans-bold", 48},
      {"0.19\xEF\xB7\xBC", "sans-bold", 48},
      {"\xEF\xB7\xBC"
       "150",
       "sans", 32},
      {"150\xEF\xB7\xBC", "sans", 32},
      {"\xEF\xB7\xBC"
       "0",
       "sans-bold", 24},
      {"0\xEF\xB7\xBC", "sans", 24},
  };
  for (const Case& c : cases) {
    const FontSpec font{c.family, c.size};
    const ShapedLine line = rasterizer.shape(c.text, font);
    const PixelImage image = rasterizer.render(c.text, font);
    ASSERT_GE(line.glyphs.size(), 2u) << c.text;
    // The sign is the glyph of the last three bytes' cluster or the first's; the digit beside it faces it.
    const bool signFirst = std::string_view(c.text).substr(0, 3) == "\xEF\xB7\xBC";
    const int signCluster = signFirst ? 0 : static_cast<int>(std::string_view(c.text).size()) - 3;
    const int digitCluster = signFirst ? 3 : signCluster - 1;
    const ShapedGlyph* sign = nullptr;
    const ShapedGlyph* digit = nullptr;
    for (const ShapedGlyph& g : line.glyphs) {
      if (g.cluster == signCluster) sign = &g;
      if (g.cluster == digitCluster) digit = &g;
    }
    ASSERT_TRUE(sign && digit) << c.text;
    const ShapedGlyph& left = sign->x < digit->x ? *sign : *digit;
    const ShapedGlyph& right = sign->x < digit->x ? *digit : *sign;
    auto inkColumn = [&](int x) {
      for (int y = 0; y < image.height; ++y)
        if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 0) return true;
      return false;
    };
    const int middle = static_cast<int>(std::lround(right.x));
    int leftInk = middle - 1, rightInk = middle;
    while (leftInk > left.x && !inkColumn(leftInk)) --leftInk;
    while (rightInk < right.x + right.advance && rightInk < image.width && !inkColumn(rightInk)) ++rightInk;
    EXPECT_GE(rightInk - leftInk - 1, c.size / 8) << c.text << " at " << c.size << " px, " << c.family;
  }
}

}  // namespace
}  // namespace mervalo

#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/fixed_text_rasterizer.h"

namespace mervalo {
namespace {

// With the fixed rasterizer at size 20 every character is 10 wide, lines are 24 high, ascent 16, descent 4.
TextStyle topLeft(bool wrap = true) {
  TextStyle style;
  style.font.size = 20;
  style.h = HAlign::Left;
  style.v = VAlign::Top;
  style.wrap = wrap;
  return style;
}

std::vector<std::string> lineTexts(const TextLayout& layout) {
  std::vector<std::string> texts;
  for (const LaidLine& line : layout.lines) texts.push_back(line.text);
  return texts;
}

struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

TEST(TextLayout_Wrap, BreaksGreedilyAtSpacesNewlinesAndInsideLongWords) {
  const WrapCase cases[] = {
      {"aa bb cc", 50, {"aa bb", "cc"}},  // a line exactly as wide as the box fits
      {"aa bb cc", 49, {"aa", "bb", "cc"}},
      {"aa    bb", 30, {"aa", "bb"}},          // the blanks at a break are dropped
      {"aa bb  ", 30, {"aa", "bb  "}},         // trailing blanks of the text stay
      {"abcdefgh", 30, {"abc", "def", "gh"}},  // a word longer than the line breaks between glyphs
      {"ab cdefghij", 40, {"ab", "cdef", "ghij"}},
      {"a\nb", 500, {"a", "b"}},
      {"a\n\nb\n", 500, {"a", "", "b", ""}},
      {"one\r\ntwo", 500, {"one", "two"}},
      {"ёлка ёжик", 40, {"ёлка", "ёжик"}},         // widths count characters, not bytes
      {"日本語の文章", 30, {"日本語", "の文章"}},  // no spaces: breaks between any glyphs
      {"日本。語", 20, {"日", "本。", "語"}},      // closing punctuation stays with its character
      {"Go 日本", 40, {"Go 日", "本"}},
      {"กินข้าว", 20, {"กิ", "น", "ข้", "าว"}},  // Thai marks never start a line
      {"ขิ", 5, {"ขิ"}},                       // a letter with its mark is never split
  };
  FixedTextRasterizer rasterizer;
  for (const WrapCase& c : cases) {
    const TextLayout layout = layoutText(rasterizer, c.text, topLeft(), {c.width, 1000});
    EXPECT_EQ(lineTexts(layout), c.lines) << c.text << " in " << c.width;
  }
}

TEST(TextLayout_Wrap, OffKeepsEachParagraphOnOneLine) {
  FixedTextRasterizer rasterizer;
  const TextLayout layout = layoutText(rasterizer, "aa bb cc\ndd", topLeft(false), {30, 1000});
  EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"aa bb cc", "dd"}));
  EXPECT_EQ(layout.lines[0].width, 80);
  EXPECT_EQ(layout.lines[1].firstByte, 9);
}

struct AlignCase {
  HAlign h;
  VAlign v;
  Vec2 firstOrigin, secondOrigin;
};

TEST(TextLayout_Align, OffsetsLinesInsideTheBox) {
  // Lines "ab" (20 wide) and "abcd" (40 wide), pitch 36, block height 24 + 36 = 60, box 100 x 100.
  const AlignCase cases[] = {
      {HAlign::Left, VAlign::Top, {0, 0}, {0, 36}},
      {HAlign::Center, VAlign::Middle, {40, 20}, {30, 56}},
      {HAlign::Right, VAlign::Bottom, {80, 40}, {60, 76}},
  };
  FixedTextRasterizer rasterizer;
  for (const AlignCase& c : cases) {
    TextStyle style = topLeft();
    style.h = c.h;
    style.v = c.v;
    style.lineSpacing = 1.5f;
    const TextLayout layout = layoutText(rasterizer, "ab\nabcd", style, {100, 100});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].origin, c.firstOrigin) << static_cast<int>(c.h);
    EXPECT_EQ(layout.lines[1].origin, c.secondOrigin) << static_cast<int>(c.h);
    EXPECT_EQ(layout.size, (Vec2{40, 60}));
  }
}

TEST(TextLayout_Glyphs, RectsAreRelativeToTheBoxAndClustersToTheWholeText) {
  FixedTextRasterizer rasterizer;
  TextStyle style = topLeft();
  style.h = HAlign::Right;
  const TextLayout layout = layoutText(rasterizer, "ab жd", style, {35, 100});
  ASSERT_EQ(lineTexts(layout), (std::vector<std::string>{"ab", "жd"}));
  const LaidLine& second = layout.lines[1];
  EXPECT_EQ(second.firstByte, 3);
  EXPECT_EQ(second.ascent, 16);
  EXPECT_EQ(second.height, 24);
  ASSERT_EQ(second.glyphs.size(), 2u);
  EXPECT_EQ(second.glyphs[0].cluster, 3);
  EXPECT_EQ(second.glyphs[0].rect, (Rect{15, 24, 10, 20}));
  EXPECT_EQ(second.glyphs[1].cluster, 5);  // after the two bytes of "ж"
  EXPECT_EQ(second.glyphs[1].rect, (Rect{25, 24, 10, 20}));
}

struct OverflowCase {
  const char* text;
  Vec2 box;
  bool wrap;
  float lineSpacing;
  bool overflow;
};

TEST(TextLayout_Overflow, FlagsTextThatDoesNotFitTheBox) {
  const OverflowCase cases[] = {
      {"", {0, 0}, true, 1, false},
      {"ab", {20, 24}, true, 1, false},      // exactly the box
      {"ab cd", {20, 48}, true, 1, false},   // two lines, exactly tall enough
      {"ab cd", {20, 47}, true, 1, true},    // the second line sticks out below
      {"ab\ncd", {100, 71}, true, 2, true},  // line spacing counts between lines
      {"ab\ncd", {100, 72}, true, 2, false},
      {"abcdef", {30, 48}, true, 1, false},  // a long word broken into lines that fit
      {"W", {5, 100}, true, 1, true},        // one glyph wider than the box
      {"abc", {20, 100}, false, 1, true},    // no wrapping: the line is wider
      {"ab\nabc", {25, 100}, false, 1, true},
  };
  FixedTextRasterizer rasterizer;
  for (const OverflowCase& c : cases) {
    TextStyle style = topLeft(c.wrap);
    style.lineSpacing = c.lineSpacing;
    EXPECT_EQ(layoutText(rasterizer, c.text, style, c.box).overflow, c.overflow)
        << "'" << c.text << "' in " << c.box.x << "x" << c.box.y;
  }
}

// Like real fonts: the letters draw only rows 6 to 18 of a 24-high line at size 20 (their box is taller
// than the ink).
class InkRasterizer final : public TextRasterizer {
 public:
  ShapedLine shape(std::string_view utf8, const FontSpec& font) override {
    ShapedLine line = fixed_.shape(utf8, font);
    const bool blank = utf8.find_first_not_of(' ') == std::string_view::npos;
    line.inkTop = blank ? 0 : font.size * 0.3f;
    line.inkBottom = blank ? 0 : font.size * 0.9f;
    return line;
  }
  float lineHeight(const FontSpec& font) override { return fixed_.lineHeight(font); }
  PixelImage render(std::string_view utf8, const FontSpec& font) override {
    return fixed_.render(utf8, font);
  }

 private:
  FixedTextRasterizer fixed_;
};

struct InkCase {
  const char* text;
  Vec2 box;
  VAlign v;
  bool wrap;
  bool overflow;
};

TEST(TextLayout_Overflow, CountsTheDrawnLettersNotTheFontsLineBox) {
  const InkCase cases[] = {
      {"ab", {20, 18}, VAlign::Top, true, false},     // the line box sticks out, the letters end at the edge
      {"ab", {20, 17}, VAlign::Top, true, true},      // the letters reach below
      {"ab", {20, 12}, VAlign::Middle, true, false},  // the box sticks out at both ends, the ink just fits
      {"ab", {20, 11}, VAlign::Middle, true, true},
      {"ab", {20, 13}, VAlign::Bottom, true, true},  // the letters reach above
      {"ab cd", {20, 42}, VAlign::Top, true, false},
      {"ab cd", {20, 41}, VAlign::Top, true, true},   // the second line's letters reach below
      {"ab\n ", {20, 18}, VAlign::Top, true, false},  // a blank line below draws nothing
      {"abc", {20, 100}, VAlign::Top, false, true},   // too wide, whatever the height
  };
  InkRasterizer rasterizer;
  for (const InkCase& c : cases) {
    TextStyle style = topLeft(c.wrap);
    style.v = c.v;
    EXPECT_EQ(layoutText(rasterizer, c.text, style, c.box).overflow, c.overflow)
        << "'" << c.text << "' in " << c.box.x << "x" << c.box.y;
  }
}

TEST(TextLayout_Wrap, MalformedBytesStillLayOut) {
  FixedTextRasterizer rasterizer;
  // The stray continuation bytes get no glyph of their own; they ride with the cluster before them.
  const TextLayout layout = layoutText(rasterizer, "ab\x80\x80 cd\xff", topLeft(), {30, 100});
  EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"ab\x80\x80", "cd\xff"}));
}

}  // namespace
}  // namespace mervalo

#include "engine/text/text_direction.h"

#include <gtest/gtest.h>

#include "engine/text/fixed_text_rasterizer.h"
#include "engine/text/text_layout.h"

namespace mervalo {
namespace {

TEST(TextDirection, FirstStrongLetterDecides) {
  const std::pair<const char*, TextDirection> cases[] = {
      {"", TextDirection::Neutral},
      {"123 - 4,5!", TextDirection::Neutral},
      {"abc", TextDirection::LeftToRight},
      {"«Ж»", TextDirection::LeftToRight},
      {"日本", TextDirection::LeftToRight},
      {"  שלום abc", TextDirection::RightToLeft},
      {"12 مرحبا", TextDirection::RightToLeft},
      {"(abc) مرحبا", TextDirection::LeftToRight},
      {"\xE2\x80\x8F"
       "abc",
       TextDirection::RightToLeft},  // an explicit mark counts as strong
      // shaped Arabic is stored in drawing order, left to right
      {"\uFEE6\uFEE3 abc", TextDirection::LeftToRight},
      {"12 \uFEFB", TextDirection::LeftToRight},
      {"\uFB8A", TextDirection::LeftToRight},
  };
  for (auto [text, direction] : cases) EXPECT_EQ(firstStrongDirection(text), direction) << text;
}

struct MarkCase {
  const char* text;
  float width;
  std::vector<std::string> lines;  // as handed to the rasterizer
};

TEST(TextDirection, WrappedLinesKeepTheirParagraphsDirection) {
  const std::string rlm(kRightToLeftMark), lrm(kLeftToRightMark);
  const MarkCase cases[] = {
      {"אב cd ef", 30, {"אב", rlm + "cd", rlm + "ef"}},
      {"ab אב", 20, {"ab", lrm + "אב"}},
      {"ab cd", 20, {"ab", "cd"}},  // nothing to mend
      {"אב גד", 20, {"אב", "גד"}},
      {"ab\nאב", 20, {"ab", "אב"}},  // a new paragraph finds its own direction
      // shaped Arabic wraps with no mark, from its end: its lines draw as stored
      {"\uFEE6\uFEE3 ab", 30, {"ab", "\uFEE6\uFEE3"}},
  };
  FixedTextRasterizer rasterizer;
  TextStyle style;
  style.font.size = 20;
  style.h = HAlign::Left;
  for (const MarkCase& c : cases) {
    const TextLayout layout = layoutText(rasterizer, c.text, style, {c.width, 500});
    std::vector<std::string> lines;
    for (const LaidLine& line : layout.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

// Shaped Arabic is stored left to right in drawing order and read from the right: its first line holds
// the words at the end of the text. Words are "\uFEE3\uFEE6"-like pairs, 20 wide.
TEST(TextDirection, ShapedRightToLeftWrapsFromItsEnd) {
  const std::string a = "\uFE91\uFE90", b = "\uFEE3\uFEE6", c = "\uFEA9\uFEAA";
  const MarkCase cases[] = {
      {"", 50, {}},
      {"\uFE91\uFE90 \uFEE3\uFEE6 \uFEA9\uFEAA", 80, {a + " " + b + " " + c}},
      {"\uFE91\uFE90 \uFEE3\uFEE6 \uFEA9\uFEAA", 50, {b + " " + c, a}},
      {"\uFE91\uFE90 \uFEE3\uFEE6 \uFEA9\uFEAA", 20, {c, b, a}},
      {"\uFE91\uFE90 \uFEE3\uFEE6 \uFEA9\uFEAA", 10, {c, b, a}},  // words wider than the line overflow
      {"\uFE91\uFE90 12 \uFEA9\uFEAA", 50, {"12 " + c, a}},
      {"\uFE91\uFE90\n\uFEE3\uFEE6 \uFEA9\uFEAA", 20, {a, c, b}},  // each paragraph on its own
  };
  FixedTextRasterizer rasterizer;
  TextStyle style;
  style.font.size = 20;
  style.h = HAlign::Right;
  for (const MarkCase& k : cases) {
    const TextLayout layout = layoutText(rasterizer, k.text, style, {k.width, 500});
    std::vector<std::string> lines;
    for (const LaidLine& line : layout.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, k.lines) << k.text;
  }
  // The glyph rectangles still point at the right bytes of the whole text.
  const std::string text = a + " " + b;
  const TextLayout layout = layoutText(rasterizer, text, style, {20, 500});
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].firstByte, static_cast<int>(a.size() + 1));
  EXPECT_EQ(layout.lines[0].glyphs.front().cluster, static_cast<int>(a.size() + 1));
  EXPECT_EQ(layout.lines[1].glyphs.front().cluster, 0);
}

TEST(TextDirection, MarkOwnsNoGlyphAndShiftsNoCluster) {
  FixedTextRasterizer rasterizer;
  TextStyle style;
  style.font.size = 20;
  style.h = HAlign::Left;
  const TextLayout layout = layoutText(rasterizer, "אב cd", style, {30, 500});
  ASSERT_EQ(layout.lines.size(), 2u);
  const LaidLine& second = layout.lines[1];
  EXPECT_EQ(second.firstByte, 5);
  EXPECT_EQ(second.width, 20);
  ASSERT_EQ(second.glyphs.size(), 2u);
  EXPECT_EQ(second.glyphs[0].cluster, 5);
  EXPECT_EQ(second.glyphs[1].cluster, 6);
  EXPECT_EQ(second.glyphs[0].rect.x, 0);
}

}  // namespace
}  // namespace mervalo

/*
 * Checks how text set at size 40 is shrunk to fit a box, by comparing the chosen size, line count
 * and overflow flag for each case.
 */
#include "engine/text/fit_text.h"

#include <gtest/gtest.h>

#include "engine/text/fixed_text_rasterizer.h"

namespace mervalo {
namespace {

// Each character advances half the size and inks the whole line box, 1.2 times the size high.
TEST(FitText, ShrinksALineToItsBoxDownToTheFloorAndWrapsOnlyParagraphs) {
  struct Case {
    const char* what;
    const char* text;
    bool wrap;
    Vec2 box;
    float floor;
    float size;  // drawn at
    std::size_t lines;
    bool overflow;
  };
  const Case cases[] = {
      {"fits: kept", "Level 300", false, {210, 64}, 24, 40, 1, false},           // 180 wide
      {"just fits: kept", "Niveau 10", false, {180, 64}, 24, 40, 1, false},      // 180 wide
      {"too wide: shrinks", "Level 30000", false, {210, 64}, 24, 38, 1, false},  // 11 × 19
      {"too wide at the floor: stops", "1,277,000,000", false, {100, 64}, 24, 24, 1, true},
      {"no floor: never shrinks", "Level 30000", false, {210, 64}, 0, 40, 1, true},
      {"floor above the size: kept", "Level 30000", false, {210, 64}, 48, 40, 1, true},
      {"paragraph that fits wrapped: kept", "Tap to continue", true, {200, 120}, 24, 40, 2, false},
      {"paragraph too tall: shrinks to one line", "Tap to continue", true, {200, 60}, 24, 26, 1, false},
      {"paragraph too tall at the floor", "Tap to continue please now", true, {120, 60}, 24, 24, 3, true},
  };
  FixedTextRasterizer rasterizer;
  for (const Case& c : cases) {
    TextStyle style;
    style.font.size = 40;
    style.wrap = c.wrap;
    const FittedText fitted = fitText(rasterizer, c.text, style, c.box, c.floor);
    EXPECT_EQ(fitted.fontSize, c.size) << c.what;
    EXPECT_EQ(fitted.layout.lines.size(), c.lines) << c.what;
    EXPECT_EQ(fitted.layout.overflow, c.overflow) << c.what;
  }
}

}  // namespace
}  // namespace mervalo

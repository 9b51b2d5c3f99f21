/*
 * Checks the conversions between hex text, float colours, byte colours and packed integers. The
 * two hex readers follow different rules: one takes exactly six bare digits and answers opaque
 * black for anything else, while the other allows a leading #, takes a ColorType, and reports
 * success apart from the colour it writes. The writer is checked for rounding, clamping and
 * whether alpha is written. At the end, 256 byte patterns go through reader and writer together
 * and must come back as the same text.
 */
#include "game/text/color_algorithm_conversion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace mervalo {
namespace {

// Each pair of digits is one byte divided by 255: F9 is 15 * 16 + 9 = 249. Lower case digits must
// give the very same colour.
TEST(ColorAlgorithmConversion, HexToColorReadsSixDigitsOpaque) {
  const Color c = ColorAlgorithmConversion::hexToColor("F9F256");
  EXPECT_FLOAT_EQ(c.r, 249 / 255.0f);
  EXPECT_FLOAT_EQ(c.g, 242 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 86 / 255.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_EQ(ColorAlgorithmConversion::hexToColor("f9f256"), c);
}

// This overload has no way to report a failure, so bad text cannot be told from a real "000000".
// It also refuses the leading # that the other overload accepts.
TEST(ColorAlgorithmConversion, HexToColorGivesOpaqueBlackForWhatIsNotSixDigits) {
  for (const char* hex : {"", "F9F25", "#F9F256", "F9F2567", "F9F25G", "F9F256FF", " F9F256"}) {
    SCOPED_TRACE(hex);
    EXPECT_EQ(ColorAlgorithmConversion::hexToColor(hex), (Color{0, 0, 0, 1}));
  }
}

struct HexCase {
  const char* hex;
  ColorType type;
  bool read;
  // What the out parameter must hold after the call, also when read is false.
  Color32 color;
};

TEST(ColorAlgorithmConversion, ValidatedHexToColorTable) {
  const Color32 black{0, 0, 0, 255};
  const HexCase cases[] = {
      {"#F9F256", ColorType::RGB, true, {249, 242, 86, 255}},
      {"F9F256", ColorType::RGB, true, {249, 242, 86, 255}},
      {"#f9f256", ColorType::RGB, true, {249, 242, 86, 255}},
      {"#F9F25680", ColorType::RGB, true, {249, 242, 86, 255}},  // a fourth pair is ignored
      {"#F9F25680", ColorType::RGBA, true, {249, 242, 86, 128}},
      {"00000000", ColorType::RGBA, true, {0, 0, 0, 0}},
      {"#F9F256", ColorType::RGBA, false, black},  // too few digits for four pairs
      {"#FFF", ColorType::RGB, false, black},      // short forms are not expanded
      {"#FFFF", ColorType::RGBA, false, black},
      {"#F9F2567", ColorType::RGB, false, black},
      {"", ColorType::RGB, false, black},
      {"#", ColorType::RGB, false, black},
      {"##F9F256", ColorType::RGB, false, black},
      {"F9F2G6", ColorType::RGB, false, black},
      {"F9F256 ", ColorType::RGB, false, black},
      {"#F9F25680FF", ColorType::RGBA, false, black},
  };
  for (const HexCase& c : cases) {
    SCOPED_TRACE(c.hex);
    // Starts with values that no row expects, so a call that fails without writing opaque black is
    // noticed.
    Color32 out{1, 2, 3, 4};
    EXPECT_EQ(ColorAlgorithmConversion::hexToColor(c.hex, out, c.type), c.read);
    EXPECT_EQ(out, c.color);
  }
}

TEST(ColorAlgorithmConversion, ColorToHexTable) {
  struct Case {
    Color color;
    ColorType type;
    std::string hex;
  };
  const Case cases[] = {
      {{249 / 255.0f, 242 / 255.0f, 86 / 255.0f, 1}, ColorType::RGBA, "#F9F256FF"},
      {{249 / 255.0f, 242 / 255.0f, 86 / 255.0f, 1}, ColorType::RGB, "#F9F256"},
      {{0, 0, 0, 0}, ColorType::RGBA, "#00000000"},
      {{0, 0, 0, 0}, ColorType::RGB, "#000000"},
      {{0.5f, 0.5f, 0.5f, 0.5f}, ColorType::RGBA, "#80808080"},  // 127.5 rounds to the even 128
      {{2, -1, 1, 1}, ColorType::RGBA, "#FF00FFFF"},             // out of range is clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(ColorAlgorithmConversion::colorToHex(c.color, c.type), c.hex);
  }
}

// One full channel at a time, so a channel shifted to the wrong byte shows up directly: red lands
// in bits 24 to 31, alpha in bits 0 to 7.
TEST(ColorAlgorithmConversion, ColorRGBAToIntPacksRedHighAlphaLow) {
  EXPECT_EQ(ColorAlgorithmConversion::colorRGBAToInt({1, 0, 0, 0}), 0xFF000000u);
  EXPECT_EQ(ColorAlgorithmConversion::colorRGBAToInt({0, 1, 0, 0}), 0x00FF0000u);
  EXPECT_EQ(ColorAlgorithmConversion::colorRGBAToInt({0, 0, 1, 0}), 0x0000FF00u);
  EXPECT_EQ(ColorAlgorithmConversion::colorRGBAToInt({0, 0, 0, 1}), 0x000000FFu);
}

TEST(ColorAlgorithmConversion, EveryByteRoundTrips) {
  for (int v = 0; v < 256; ++v) {
    char hex[16];
    // 7 and 13 are odd, so their products modulo 256 reach each byte value once and all four
    // channels cover the full range with different patterns. For v = 1 the text is "#01FE070D".
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", v, 255 - v, (v * 7) % 256, (v * 13) % 256);
    Color32 read;
    ASSERT_TRUE(ColorAlgorithmConversion::hexToColor(hex, read, ColorType::RGBA));
    // The bytes pass through floats on the way, so every v / 255 has to round back to exactly v.
    EXPECT_EQ(ColorAlgorithmConversion::colorToHex(ColorAlgorithmConversion::toColor(read), ColorType::RGBA),
              hex);
  }
}

}  // namespace
}  // namespace mervalo

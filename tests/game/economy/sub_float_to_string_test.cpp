/*
 * Pins the text made from an amount, including the rounding at the edges, the thousands
 * separators, negative values and numbers that aren't finite.
 */
#include "game/economy/sub_float_to_string.h"

#include <gtest/gtest.h>

#include <limits>

namespace mervalo {
namespace {

TEST(SubFloatToString, WholeFromHundredElseTwoDecimalsRoundedHalfAway) {
  struct Case {
    float number;
    const char* text;
  };
  // The format is chosen before rounding, so 99.995 gives "100.00" and not "100". 2.675f is stored
  // slightly below 2.675 yet must give "2.68", so rounding the exact stored value would fail.
  // -1234.5 is below 100 and keeps its decimals.
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {100.0f, "100"},
      {100.5f, "101"},
      {999.5f, "1,000"},
      {1234.5f, "1,235"},
      {1234567.8f, "1,234,568"},
      {1.0e9f, "1,000,000,000"},
      {99.999f, "100.00"},
      {99.995f, "100.00"},
      {12.345f, "12.35"},
      {2.675f, "2.68"},
      {0.5f, "0.50"},
      {0.005f, "0.01"},
      {0.004f, "0.00"},
      {7.0f, "7.00"},
      {-0.5f, "-0.50"},
      {-2.345f, "-2.35"},
      {-0.004f, "0.00"},
      {-1234.5f, "-1,234.50"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
      {std::numeric_limits<float>::infinity(), "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(subFloatToString(c.number, 0, 7), c.text);
  }
}

}  // namespace
}  // namespace mervalo

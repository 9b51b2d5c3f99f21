/*
 * Holds the `portable` float conversions to the results of `std::to_chars` and `std::from_chars`,
 * which serve as the reference. Writing is compared as text over a list of sample floats, in the
 * plain and the fixed form; reading is compared by error code, by how far the text was consumed
 * and by value, for float and double. The last test gives `shortestDouble` fixed expected numbers
 * instead of a reference to compare with.
 */
#include "engine/core/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace mervalo {
namespace {

// The text's length comes from the returned end, not from a terminating zero. 128 characters leave
// ample room: the fixed form of the smallest floats needs fewer than 60.
std::string portableText(float v, bool fixedOnly) {
  char buf[128];
  const auto [end, ec] = portable::floatToChars(buf, buf + sizeof buf, v, fixedOnly);
  EXPECT_EQ(ec, std::errc{}) << v;
  return std::string(buf, end);
}

// The two overloads differ: without a format the shorter of fixed and scientific wins, so 1e-5f
// gives "1e-05", while the fixed format gives "0.00001".
std::string standardText(float v, bool fixedOnly) {
  char buf[128];
  const auto [end, ec] = fixedOnly ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                                   : std::to_chars(buf, buf + sizeof buf, v);
  EXPECT_EQ(ec, std::errc{}) << v;
  return std::string(buf, end);
}

// The values the game writes (amounts, coordinates, times) and the corners of the float format.
std::vector<float> sampleFloats() {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               -1.0f,
                               0.1f,
                               0.5f,
                               1.5f,
                               2.25f,
                               16.667f,
                               0.01f,
                               0.001f,
                               0.0001f,
                               1e-5f,
                               123456.0f,
                               1234567.0f,
                               1e7f,
                               1.5e9f,
                               3e10f,
                               1e20f,
                               2.5e-8f,
                               99.99f,
                               1080.0f,
                               1919.5f,
                               0.3f,
                               1.0f / 3.0f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
  // A spread over every exponent, from a fixed pattern of bits.
  for (std::uint32_t bits = 0x00800001u; bits < 0x7f800000u; bits += 0x00b1f3a7u) {
    // The step is about 1.39 times 0x00800000, the distance between two exponents, so each value
    // lies one or two exponents above the last and has other fraction bits. The range starts just
    // above the smallest normal float and stops short of 0x7f800000, infinity, so these are all
    // positive and finite. `memcpy` turns the bits into a float without breaking the aliasing
    // rules.
    float v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  return values;
}

TEST(FloatChars, TheCLibraryWayWritesWhatTheStandardLibraryWrites) {
  for (const float v : sampleFloats()) {
    // Comparing text also tells -0 from 0, which comparing the floats would not.
    EXPECT_EQ(portableText(v, false), standardText(v, false)) << v;
    EXPECT_EQ(portableText(v, true), standardText(v, true)) << v;
  }
}

TEST(FloatChars, TheCLibraryWayReadsWhatTheStandardLibraryReads) {
  // Many of these are texts that `strtod` and `std::from_chars` treat differently: a leading
  // space, a plus sign, a hex prefix. The reference rejects " 1" and "+1", and reads "0x10" as 0,
  // stopping at the x. "1e" and "1e+" give 1 with the exponent left unread. "1e40" and "1e-50" are
  // out of range for a float but fit a double.
  const char* texts[] = {"0",
                         "-0",
                         "1",
                         "1.5",
                         "-2.25",
                         ".5",
                         "5.",
                         "1e3",
                         "1E-3",
                         "1e",
                         "1e+",
                         "1.5x",
                         "+1",
                         " 1",
                         "",
                         "-",
                         ".",
                         "0x10",
                         "inf",
                         "-inf",
                         "nan",
                         "1e40",
                         "1e-50",
                         "3.4028235e38",
                         "16.666666666666668",
                         "123456789012345678"};
  for (const char* text : texts) {
    const char* last = text + std::strlen(text);
    for (bool wide : {false, true}) {
      double mine = -7, theirs = -7;
      float mineF = -7, theirsF = -7;
      std::from_chars_result a, b;
      if (wide) {
        a = portable::floatFromChars(text, last, mine);
        b = std::from_chars(text, last, theirs);
      } else {
        a = portable::floatFromChars(text, last, mineF);
        b = std::from_chars(text, last, theirsF);
        // Widening a float to a double is exact, so the shared comparison below is as strict for
        // floats as for doubles.
        mine = mineF;
        theirs = theirsF;
      }
      EXPECT_EQ(a.ec, b.ec) << text;
      EXPECT_EQ(a.ptr - text, b.ptr - text) << text;
      // After an error there is no number to compare, and a NaN is not equal even to itself; for
      // those the error code and the end position are the whole check.
      if (a.ec == std::errc{} && !std::isnan(theirs)) {
        EXPECT_EQ(mine, theirs) << text;
      }
    }
  }
}

// A plain cast would keep the float's binary error: 0.1f widens to 0.10000000149011612, while its
// shortest text, "0.1", reads back as the double 0.1. The comparison is exact, with no tolerance.
TEST(FloatChars, AFloatHandedOnAsADoubleIsTheNumberItsShortestTextSays) {
  const struct {
    float value;
    double expected;
  } cases[] = {{0.1f, 0.1},
               {-2.25f, -2.25},
               {1.0f / 3, 0.33333334},
               {16777216.0f, 16777216.0},
               {3.4028235e38f, 3.4028235e38},
               {std::numeric_limits<float>::denorm_min(), 1e-45}};
  for (const auto& c : cases) EXPECT_EQ(shortestDouble(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace mervalo

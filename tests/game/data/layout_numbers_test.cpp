/*
 * Holds parseDecimalFloat to std::from_chars bit for bit on ordinary and awkward numbers, and
 * checks that malformed or too large texts give no value.
 */
#include "game/data/layout_numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

namespace mervalo {
namespace {

// from_chars rounds to the nearest float whatever the locale. Its error code is ignored, so a text
// it cannot read would compare as 0.
float nearest(const std::string& text) {
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void expectNearest(const std::string& text) {
  const auto got = parseDecimalFloat(text);
  // ASSERT leaves only this helper, before the empty result is read; the caller's loop goes on
  // with the next text.
  ASSERT_TRUE(got) << text;
  const float want = nearest(text);
  EXPECT_EQ(std::memcmp(&*got, &want, sizeof want), 0) << text << ": " << *got << " against " << want;
}

// Every amount the currency table could hold reads as the float nearest to its text, the sign of zero too.
TEST(ParseDecimalFloat, DecimalsReadAsTheNearestFloat) {
  for (int cents = 0; cents < 200000; ++cents) {
    // Single cents need the added zero: 1205 must become "12.05", not "12.5".
    const std::string text =
        std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    expectNearest(text);
    expectNearest("-" + text);
  }
  // 16777217 lies halfway between two floats, so it tests the rounding of ties; the last text is
  // the largest float.
  for (const char* text : {"0", "-0", "7", "16777216", "16777217", "167772170", "0.1234567891",
                           "0.12345678912", "1.6777216", "123456.789", "0.000001", "00012.50", "1e3",
                           "2.5E-3", "-1.5e+2", "340282346638528859811704183484516925440"})
    expectNearest(text);
}

TEST(ParseDecimalFloat, WhatIsNotAJsonNumberIsRefused) {
  // "1e999" has the form of a number but is too large for a float; it is refused, not read as
  // infinity.
  for (const char* text :
       {"", "-", ".5", "5.", "+1", "1.2.3", "1e", "inf", "nan", "0x10", " 1", "1 ", "1,5", "1e999"})
    EXPECT_FALSE(parseDecimalFloat(text)) << text;
}

}  // namespace
}  // namespace mervalo

#include "engine/text/utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace mervalo {
namespace {

struct LengthCase {
  const char* text;
  int units;
};

TEST(Utf16, LengthCountsUnitsWithPairsForAstralCharacters) {
  const LengthCase cases[] = {
      {"", 0},
      {"abc", 3},
      {"жук", 3},   // two bytes each
      {"日本", 2},  // three bytes each
      {"😀", 2},     // four bytes, a surrogate pair
      {"a😀b", 4},
      {"\xff", 1},          // a malformed byte reads as one replacement character
      {"\xe2\x82", 2},      // a truncated sequence: each byte on its own
      {"\xc0\xaf", 2},      // overlong form
      {"\xed\xa0\x80", 3},  // an encoded surrogate is not a character
  };
  for (const LengthCase& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(Utf16, TranslatesBetweenByteOffsetsAndUnitIndexes) {
  const std::string text = "a😀b";  // bytes: a=0, emoji=1..4, b=5; units: a=0, emoji=1..2, b=3
  const std::pair<std::size_t, int> byteToIndex[] = {{0, 0}, {1, 1}, {3, 1}, {5, 3}, {6, 4}, {99, 4}};
  for (auto [byte, index] : byteToIndex) EXPECT_EQ(utf16IndexOfByte(text, byte), index) << byte;
  const std::pair<int, std::size_t> indexToByte[] = {{0, 0}, {1, 1}, {2, 1}, {3, 5}, {4, 6}, {99, 6}};
  for (auto [index, byte] : indexToByte) EXPECT_EQ(byteOfUtf16Index(text, index), byte) << index;
}

struct ConversionCase {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

TEST(Utf16, ConvertsWholeTextsBothWays) {
  const ConversionCase cases[] = {
      {"empty", "", u""},
      {"ascii", "LANG_FR", u"LANG_FR"},
      {"two bytes", "жук", u"жук"},
      {"three bytes", "日本", u"日本"},
      {"a surrogate pair", "a😀b", u"a\U0001F600b"},
      {"the last plane's last character", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
      // Java's modified UTF-8 would write U+0000 as two bytes; here it stays one unit either way.
      {"a zero unit", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.name;
    EXPECT_EQ(fromUtf16(c.utf16), c.utf8) << c.name;
    EXPECT_EQ(static_cast<int>(toUtf16(c.utf8).size()), utf16Length(c.utf8)) << c.name;
  }
}

TEST(Utf16, BrokenInputBecomesReplacementCharacters) {
  const std::pair<std::string, std::u16string> toUnits[] = {
      {"\xff", u"\uFFFD"},
      {"a\xe2\x82", u"a\uFFFD\uFFFD"},  // truncated: each byte on its own, as utf16Length counts it
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& [utf8, units] : toUnits) EXPECT_EQ(toUtf16(utf8), units);
  const std::pair<std::u16string, std::string> toText[] = {
      {u"\xD83D", "\uFFFD"},              // a high surrogate at the end
      {u"\xD83Dx", "\uFFFDx"},            // followed by no low one
      {u"\xDE00\xD83D", "\uFFFD\uFFFD"},  // the pair the wrong way round
  };
  for (const auto& [units, utf8] : toText) EXPECT_EQ(fromUtf16(units), utf8);
}

}  // namespace
}  // namespace mervalo

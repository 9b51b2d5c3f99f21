#include "engine/text/utf16.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace mervalo

/*
 * Checks an in-memory store that maps text keys to int, float or string values, and the function
 * that reads such a value as a whole number. The store tests write entries singly or in a batch,
 * then compare the full snapshot or single lookups. The number test needs no store and works on
 * values directly.
 */
#include "engine/services/prefs_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace mervalo {
namespace {

using Snapshot = std::map<std::string, PrefValue, std::less<>>;

TEST(MemoryPrefsStore, SetManyStoresEveryEntryAndTheLastOfARepeatedKey) {
  struct Case {
    const char* name;
    std::vector<PrefEntry> batch;
    Snapshot expected;
  };
  const std::vector<Case> cases = {
      {"Empty", {}, {{"Gold", 5}}},
      {"Pair",
       {{"MaxLevel", 2}, {"LevelStar", std::string("3,3,0")}},
       {{"Gold", 5}, {"MaxLevel", 2}, {"LevelStar", std::string("3,3,0")}}},
      {"Overwrites", {{"Gold", 7}, {"MoneyUSD", 1.5f}}, {{"Gold", 7}, {"MoneyUSD", 1.5f}}},
      {"RepeatedKey", {{"Gold", 1}, {"Gold", std::string("x")}, {"Gold", 9}}, {{"Gold", 9}}},
      {"KindChanges", {{"Gold", std::string("ten")}}, {{"Gold", std::string("ten")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPrefsStore store;
    // A fresh store holding one key for each case: an empty batch must leave Gold at 5, and a
    // batch that doesn't name Gold must keep it beside the new entries.
    store.setInt("Gold", 5);
    store.setMany(c.batch);
    EXPECT_EQ(store.snapshot(), c.expected);
  }
}

TEST(MemoryPrefsStore, GetTellsTheKindAKeyHolds) {
  MemoryPrefsStore store;
  store.setInt("Gold", 5);
  store.setFloat("MoneyUSD", 1.5f);
  store.setString("MaxLevel", "5");
  EXPECT_EQ(store.get("Gold"), std::optional<PrefValue>(5));
  EXPECT_EQ(store.get("MoneyUSD"), std::optional<PrefValue>(1.5f));
  // Text that looks like a number comes back as text; get does no conversion.
  EXPECT_EQ(store.get("MaxLevel"), std::optional<PrefValue>(std::string("5")));
  EXPECT_EQ(store.get("absent"), std::nullopt);
}

TEST(PrefValue, ReadWholeNumberTakesAnIntOrATextThatIsExactlyOne) {
  struct Case {
    PrefValue value;
    std::optional<int> expected;
  };
  // Text must be an optional minus and digits, within int range: 2147483647 is read, while one
  // more gives nullopt instead of wrapping. The explicit length in "5\0" keeps the zero byte in
  // the string, where it counts as a stray character. Floats are refused even when whole.
  const std::vector<Case> cases = {
      {5, 5},
      {INT_MIN, INT_MIN},
      {std::string("5"), 5},
      {std::string("-17"), -17},
      {std::string("007"), 7},
      {std::string("-0"), 0},
      {std::string("2147483647"), INT_MAX},
      {std::string("-2147483648"), INT_MIN},
      {std::string("2147483648"), std::nullopt},
      {std::string("-2147483649"), std::nullopt},
      {std::string("99999999999999999999"), std::nullopt},
      {std::string(""), std::nullopt},
      {std::string("-"), std::nullopt},
      {std::string("+5"), std::nullopt},
      {std::string(" 5"), std::nullopt},
      {std::string("5 "), std::nullopt},
      {std::string("--5"), std::nullopt},
      {std::string("5.0"), std::nullopt},
      {std::string("1e3"), std::nullopt},
      {std::string("0x10"), std::nullopt},
      {std::string("5\0", 2), std::nullopt},
      {std::string("\xD9\xA5"), std::nullopt},  // an Arabic-Indic five
      {5.0f, std::nullopt},
      {0.0f, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.value));
    EXPECT_EQ(readWholeNumber(c.value), c.expected);
  }
}

}  // namespace
}  // namespace mervalo

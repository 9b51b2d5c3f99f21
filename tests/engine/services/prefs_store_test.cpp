/*
 * Checks a batch write to the in-memory preference store by comparing its whole contents with an
 * expected map, so a stray or missing key fails as surely as a wrong value.
 */
#include "engine/services/prefs_store.h"

#include <gtest/gtest.h>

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
    // Every case starts from a fresh store holding Gold = 5: Empty and Pair must leave that value
    // alone, the other batches must replace it.
    store.setInt("Gold", 5);
    store.setMany(c.batch);
    EXPECT_EQ(store.snapshot(), c.expected);
  }
}

}  // namespace
}  // namespace mervalo

/*
 * Checks the shared game state against an in-memory store and log: integer lists kept as
 * comma-joined text, cash amounts per currency, and the values a new state starts with. Most tests
 * attach the store through bind, write on one side (state or store) and read on the other, so both
 * the stored form and the value read back are pinned down. The last test leaves one state unbound
 * next to a bound one to show that nothing leaks between them.
 */
#include "game/data/public.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"

namespace mervalo {
namespace {

TEST(Public, LocalStoreArray_StoresCommaJoinedTextAndReadsItBack) {
  struct Case {
    std::vector<int> list;
    const char* text;
  };
  const Case cases[] = {
      {{3, 3, 0}, "3,3,0"},
      {{}, ""},
      {{0}, "0"},
      {{-1, 2147483647}, "-1,2147483647"},
  };
  MemoryPrefsStore prefs;
  Public pub;
  pub.bind(&prefs, nullptr, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    pub.storeIntList("LevelStar", c.list);
    // The fallback "absent" differs from each expected text, so the empty list must be stored as a
    // key holding "", not left out.
    EXPECT_EQ(prefs.getString("LevelStar", "absent"), c.text);
    EXPECT_EQ(pub.storedIntList("LevelStar"), c.list);
  }
}

TEST(Public, LocalStoreArray_PiecesThatAreNotIntegersReadAsZeroInTheirPlaceAndAreLogged) {
  struct Case {
    const char* text;
    std::vector<int> list;
    bool logs;
  };
  // Empty pieces are dropped silently, so ",3,,0," gives two items. A piece that is not a plain
  // int keeps its place as 0: "3,x,0" gives {3, 0, 0}. A space, a plus sign, a fraction or a
  // number too big for int is enough for that.
  const Case cases[] = {
      {"3,x,0", {3, 0, 0}, true}, {",3,,0,", {3, 0}, false},       {"3, 3", {3, 0}, true},
      {"+3,3", {0, 3}, true},     {"99999999999,1", {0, 1}, true}, {"3.5,1", {0, 1}, true},
  };
  MemoryPrefsStore prefs;
  MemoryLog log;
  Public pub;
  pub.bind(&prefs, nullptr, &log);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Empties the log, so a line written for the previous case cannot count for this one.
    log.take();
    prefs.setString("LevelStar", c.text);
    EXPECT_EQ(pub.storedIntList("LevelStar"), c.list);
    EXPECT_EQ(!log.lines().empty(), c.logs);
  }
  EXPECT_TRUE(pub.storedIntList("absent").empty());
  EXPECT_FALSE(prefs.hasKey("absent"));
}

TEST(Public, CashBalances_ReadFromTheStoreAndNeverCreateKeys) {
  MemoryPrefsStore prefs;
  Public pub;
  pub.bind(&prefs, nullptr, nullptr);
  CashBalances& money = pub.cashBalances;

  EXPECT_EQ(money.get("USD"), 0.0f);
  EXPECT_TRUE(prefs.snapshot().empty());

  money.set("USD", 1.25f);
  money.set("TRY", 40.5f);
  EXPECT_EQ(prefs.getFloat("MoneyUSD"), 1.25f);
  EXPECT_EQ(prefs.getFloat("MoneyTRY"), 40.5f);
  EXPECT_EQ(money.get("USD"), 1.25f);

  // What the store holds wins over the member, as after a restart.
  prefs.setFloat("MoneyUSD", 9.0f);
  EXPECT_EQ(money.get("USD"), 9.0f);
  // Erasing the store leaves the last value in memory.
  prefs.deleteAll();
  EXPECT_EQ(money.get("USD"), 9.0f);
  EXPECT_FALSE(prefs.hasKey("MoneyUSD"));
  // A key of another kind does not replace the member.
  prefs.setString("MoneyTRY", "lots");
  EXPECT_EQ(money.get("TRY"), 40.5f);

  // An unknown code is dropped on set: neither memory nor the store takes the 5.
  money.set("XXX", 5.0f);
  EXPECT_EQ(money.get("XXX"), 0.0f);
  EXPECT_FALSE(prefs.hasKey("MoneyXXX"));
}

// A run starts from a state of its own: every field at its first value, and until it is bound its writes go
// to its own store, never to another run's.
TEST(Public, ANewStateStartsFromFirstValuesAndKeepsItsWritesUntilBound) {
  MemoryPrefsStore prefs;
  MemoryLog log;
  // This state is changed first, so anything shared between two states would show up in the second
  // one.
  Public earlier;
  earlier.bind(&prefs, nullptr, &log);
  earlier.localStorage.Gold = 99;
  earlier.Language = "Japan";
  earlier.isWangzhuan = true;

  Public pub;
  EXPECT_EQ(pub.localStorage.Gold, 0);
  EXPECT_EQ(pub.localStorage.Spirit, 20);
  EXPECT_TRUE(pub.localStorage.LevelStar.empty());
  EXPECT_EQ(pub.Language, "America");
  EXPECT_EQ(pub.ShowADCount, 20);
  EXPECT_FALSE(pub.isWangzhuan);
  EXPECT_EQ(pub.loadingPolicyShow, 0);
  EXPECT_TRUE(pub.loadingPolicyAgree);
  EXPECT_FALSE(pub.recordLoaded);
  EXPECT_TRUE(pub.LevelInfo.empty());
  EXPECT_EQ(pub.cashBalances.get("USD"), 0.0f);

  pub.storeIntList("LevelStar", {3});
  pub.record().setGold(5);
  pub.log().write("not kept");
  EXPECT_FALSE(prefs.hasKey("LevelStar"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(pub.storedIntList("LevelStar"), std::vector<int>{3});
}

}  // namespace
}  // namespace mervalo

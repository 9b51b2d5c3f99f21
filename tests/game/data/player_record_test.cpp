/*
 * Checks the player record from both sides: which keys and values its writes leave in the store,
 * and what a later read makes of them. Most tests put raw values into an in-memory store, call the
 * record through Public, and compare the loaded fields, the store and the log. The batch tests use
 * a store that lists the keys of each write call, so they see which values travel together. Writes
 * held by together() reach that store only when the outermost hold ends. The last test covers the
 * parsing of calendar dates.
 */
#include "game/data/player_record.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <functional>

#include "batch_recording_store.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "game/data/public.h"

namespace mervalo {
namespace {

using Snapshot = std::map<std::string, PrefValue, std::less<>>;

// Binds one Public to a store and a log that live as long as the test. Loops over cases therefore
// clear the store and take the log lines themselves, so that nothing of one case counts in the
// next.
class PlayerRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { pub_.bind(&prefs_, nullptr, &log_); }
  // Stands for a start of the game: the allowance for the day is settled first, then the record is
  // loaded. Tests of a single step call that step directly instead.
  void start(CalendarDate today) {
    pub_.record().applyDailyAllowance(today);
    pub_.record().load();
  }
  // The date is stored as three separate numbers, not as one text.
  void storeDate(CalendarDate d) {
    prefs_.setInt("Year", d.year);
    prefs_.setInt("Month", d.month);
    prefs_.setInt("Day", d.day);
  }
  // Looks for a part of a line, so a test names only the words it depends on.
  bool logged(const std::string& part) const {
    for (const auto& line : log_.lines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // The store and the log come before pub_, which is bound to their addresses, so pub_ is
  // destroyed first.
  MemoryPrefsStore prefs_;
  MemoryLog log_;
  Public pub_;
};

// The whole snapshot is compared, so one key too many fails as well as one missing.
// DoubleWangzhuanType is not among the first values: it reads as 0 without being stored. LevelStar
// starts with one entry because the list runs from 0 up to and including MaxLevel.
TEST_F(PlayerRecordTest, Record_FirstStartStoresEveryFirstValue) {
  start({2027, 3, 15});
  const Snapshot expected = {{"ShowADCount", 20}, {"Year", 2027},  {"Month", 3},
                             {"Day", 15},         {"MaxLevel", 0}, {"LevelStar", std::string("0")},
                             {"Gold", 0},         {"Spirit", 20}};
  EXPECT_EQ(prefs_.snapshot(), expected);
  EXPECT_EQ(pub_.localStorage.MaxLevel, 0);
  EXPECT_EQ(pub_.localStorage.LevelStar, std::vector<int>{0});
  EXPECT_EQ(pub_.localStorage.Gold, 0);
  EXPECT_EQ(pub_.localStorage.Spirit, 20);
  EXPECT_EQ(pub_.ShowADCount, 20);
  EXPECT_EQ(pub_.DoubleWangzhuanType, 0);
  EXPECT_TRUE(log_.lines().empty());
}

// The stored date equals today, so the 7 left of the allowance must survive. MaxLevel 2 comes with
// three stars, so nothing needs padding or repair, and loading such a record must not write at
// all.
TEST_F(PlayerRecordTest, Record_StoredRecordLoadsAndNothingIsWritten) {
  storeDate({2027, 3, 15});
  prefs_.setInt("ShowADCount", 7);
  prefs_.setInt("MaxLevel", 2);
  prefs_.setString("LevelStar", "3,3,0");
  prefs_.setInt("Gold", 75);
  prefs_.setInt("Spirit", 3);
  prefs_.setInt("DoubleWangzhuanType", 1);
  const Snapshot before = prefs_.snapshot();
  start({2027, 3, 15});
  EXPECT_EQ(prefs_.snapshot(), before);
  EXPECT_EQ(pub_.localStorage.MaxLevel, 2);
  EXPECT_EQ(pub_.localStorage.LevelStar, (std::vector<int>{3, 3, 0}));
  EXPECT_EQ(pub_.localStorage.Gold, 75);
  EXPECT_EQ(pub_.localStorage.Spirit, 3);
  EXPECT_EQ(pub_.ShowADCount, 7);
  EXPECT_EQ(pub_.DoubleWangzhuanType, 1);
}

// The allowance goes back to 20 only when today is later than the stored date, with year, month
// and day compared in that order.
TEST_F(PlayerRecordTest, Allowance_ResetsOnlyOnALaterDay) {
  struct Case {
    const char* name;
    CalendarDate stored;
    CalendarDate today;
    bool resets;
  };
  const Case cases[] = {
      {"same day", {2027, 3, 15}, {2027, 3, 15}, false},
      {"next day", {2027, 3, 15}, {2027, 3, 16}, true},
      {"into the next month", {2027, 1, 31}, {2027, 2, 1}, true},
      {"into the next year", {2026, 12, 20}, {2027, 1, 3}, true},
      {"clock set back within the month", {2027, 3, 10}, {2027, 3, 5}, false},
      // A later day of an earlier month is still earlier: the allowance stays.
      {"earlier month with a later day", {2027, 3, 10}, {2027, 2, 15}, false},
      {"earlier year", {2027, 1, 1}, {2026, 12, 31}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_.deleteAll();
    storeDate(c.stored);
    prefs_.setInt("ShowADCount", 7);
    // No case expects -1, so the check below proves that applyDailyAllowance sets the field
    // itself, even when nothing is reset; load is not called here.
    pub_.ShowADCount = -1;
    pub_.record().applyDailyAllowance(c.today);
    // The date moves only with a reset. If a clock set back from the 10th to the 5th stored the
    // 5th, the 10th would count as a later day again and give a second allowance.
    const CalendarDate expectDate = c.resets ? c.today : c.stored;
    EXPECT_EQ(pub_.ShowADCount, c.resets ? 20 : 7);
    EXPECT_EQ(prefs_.getInt("ShowADCount"), c.resets ? 20 : 7);
    EXPECT_EQ((CalendarDate{prefs_.getInt("Year"), prefs_.getInt("Month"), prefs_.getInt("Day")}),
              expectDate);
  }
}

// The loaded list has at least MaxLevel + 1 entries. Shorter lists are filled with zeros, and
// longer ones are kept whole.
TEST_F(PlayerRecordTest, LevelStar_LoadsSkipsAndPadsToMaxLevel) {
  struct Case {
    const char* stored;
    int maxLevel;
    std::vector<int> expected;
    const char* logPart;  // nullptr: nothing logged
  };
  // Empty pieces vanish, so ",,3,,0," gives 3 and 0. A piece that is no number keeps its place as
  // 0, or the stars after it would move to other levels: "3,x,3" gives 3, 0, 3. Numbers are
  // brought into 0 to 3, so 9 becomes 3 and -1 becomes 0.
  const Case cases[] = {
      {"3,3,0", 2, {3, 3, 0}, nullptr}, {",,3,,0,", 1, {3, 0}, nullptr},
      {"", 0, {0}, "padded"},           {"3,x,0", 1, {3, 0, 0}, "\"x\""},
      {"3,x,3", 2, {3, 0, 3}, "\"x\""}, {"3,9,-1", 2, {3, 3, 0}, nullptr},
      {"3", 3, {3, 0, 0, 0}, "padded"}, {"3,3,3,0", 1, {3, 3, 3, 0}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    prefs_.deleteAll();
    log_.take();
    prefs_.setInt("MaxLevel", c.maxLevel);
    prefs_.setString("LevelStar", c.stored);
    pub_.record().load();
    EXPECT_EQ(pub_.localStorage.LevelStar, c.expected);
    if (c.logPart) {
      EXPECT_TRUE(logged(c.logPart));
    } else {
      EXPECT_FALSE(logged("MaxLevel is stored"));
    }
    // The repair happens in memory only; loading leaves the stored text as it was.
    EXPECT_EQ(prefs_.getString("LevelStar"), c.stored);
  }
}

// 300 is the highest level the record accepts and 0 the lowest.
TEST_F(PlayerRecordTest, MaxLevel_ClampedToTheLevelsThatExist) {
  struct Case {
    int stored;
    int loaded;
  };
  for (const Case c : {Case{0, 0}, Case{300, 300}, Case{512, 300}, Case{-4, 0}}) {
    SCOPED_TRACE(c.stored);
    prefs_.deleteAll();
    log_.take();
    prefs_.setInt("MaxLevel", c.stored);
    prefs_.setString("LevelStar", "0");
    pub_.record().load();
    EXPECT_EQ(pub_.localStorage.MaxLevel, c.loaded);
    // The padding follows the clamped level, not the stored one: 512 loads as 300, and the single
    // stored star grows to 301 entries, not 513.
    EXPECT_EQ(pub_.localStorage.LevelStar.size(), static_cast<std::size_t>(c.loaded) + 1);
    EXPECT_EQ(logged("out of range"), c.stored != c.loaded);
  }
}

// A missing key and a stored 0 are both ordinary and stay silent; only a type that is not known,
// such as 5, is logged.
TEST_F(PlayerRecordTest, PayoutCard_AbsentReadsZeroAndUnknownBecomesZero) {
  struct Case {
    std::optional<int> stored;
    int loaded;
    bool logs;
  };
  for (const Case c :
       {Case{std::nullopt, 0, false}, Case{0, 0, false}, Case{1, 1, false}, Case{5, 0, true}}) {
    // -100 only labels the case without a stored value in the trace.
    SCOPED_TRACE(c.stored.value_or(-100));
    prefs_.deleteAll();
    log_.take();
    // pub_ lives through all the cases, so without this the 1 loaded by one case could be taken
    // for the result of the next.
    pub_.DoubleWangzhuanType = 0;
    if (c.stored) prefs_.setInt("DoubleWangzhuanType", *c.stored);
    pub_.record().load();
    EXPECT_EQ(pub_.DoubleWangzhuanType, c.loaded);
    // Loading must not create the key when it was absent.
    EXPECT_EQ(prefs_.hasKey("DoubleWangzhuanType"), c.stored.has_value());
    EXPECT_EQ(logged("DoubleWangzhuanType"), c.logs);
  }
}

// The popup's panel reads back only when stored, and a panel that is none of the two reads as the first.
TEST_F(PlayerRecordTest, PayoutCard_PanelReadsBackCheckedAndOnlyWhenStored) {
  EXPECT_FALSE(pub_.record().cardPicked());
  EXPECT_EQ(pub_.record().chooseType(), std::nullopt);
  // The first argument is the card type, the second the panel that is read back as chooseType. The
  // field in Public changes at once, without a load.
  pub_.record().setCardChoice(1, 1);
  EXPECT_EQ(pub_.DoubleWangzhuanType, 1);
  EXPECT_TRUE(pub_.record().cardPicked());
  EXPECT_EQ(pub_.record().chooseType(), 1);
  // Written behind the record's back, and seen by the next chooseType without a load, so the panel
  // is read from the store on each call.
  prefs_.setInt("ChooseType", 7);
  EXPECT_EQ(pub_.record().chooseType(), 0);
  EXPECT_TRUE(logged("ChooseType 7 is unknown"));
}

// The ranges are 0 to 1,000,000,000 for Gold, 0 to 1,000,000 for Spirit and 0 to 20 for
// ShowADCount. A negative Spirit becomes the bottom of its range, 0, and not the 20 of a first
// start.
TEST_F(PlayerRecordTest, Record_ValuesOutOfRangeAreClampedOrReadAsFirstAndLogged) {
  struct Case {
    const char* key;
    int stored;
    int loaded;
  };
  // The smallest int is written as a subtraction because 2147483648 by itself does not fit an int.
  const Case cases[] = {
      {"Gold", -2147483647 - 1, 0},
      {"Gold", 2147483647, 1'000'000'000},
      {"Gold", 75, 75},
      {"Spirit", -2147483647 - 1, 0},
      {"Spirit", 2147483647, 1'000'000},
      {"Spirit", 3, 3},
      {"ShowADCount", -5, 0},
      {"ShowADCount", 99, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    prefs_.deleteAll();
    log_.take();
    prefs_.setInt(c.key, c.stored);
    pub_.record().load();
    // Any key other than Gold and Spirit falls through to ShowADCount, so a case for a new key
    // needs its own branch here.
    const int loaded = std::string(c.key) == "Gold"     ? pub_.localStorage.Gold
                       : std::string(c.key) == "Spirit" ? pub_.localStorage.Spirit
                                                        : pub_.ShowADCount;
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(logged("out of range"), c.stored != c.loaded);
  }
}

// A write keeps to the range a read accepts: what is stored is what the next start reads back, so a reward
// on top of the largest gold is not clamped away at the next start.
TEST_F(PlayerRecordTest, Record_WritesBeyondTheRangeStoreWhatTheNextStartReads) {
  struct Case {
    const char* name;
    std::function<void(PlayerRecord&)> write;
    const char* key;
    int kept;
  };
  // The same limit has to hold on each way in: Gold is written alone and together with balances,
  // Spirit alone and with its time stamp. The level case passes 302 stars, one for each level from
  // 0 to 301, and still keeps 300.
  const Case cases[] = {
      {"GoldPlusAReward", [](PlayerRecord& r) { r.setGold(1'000'000'017); }, "Gold", 1'000'000'000},
      {"GoldBelowZero", [](PlayerRecord& r) { r.setGold(-5); }, "Gold", 0},
      {"GoldWithBalances",
       [](PlayerRecord& r) {
         r.setBalancesAndGold({{"USD", 1.5f}}, 1'000'000'020);
       },
       "Gold", 1'000'000'000},
      {"Spirit", [](PlayerRecord& r) { r.setSpirit(1'000'001); }, "Spirit", 1'000'000},
      {"SpiritWithItsStamp", [](PlayerRecord& r) { r.setSpiritAndTime(-1, 5); }, "Spirit", 0},
      {"Allowance", [](PlayerRecord& r) { r.setShowADCount(21); }, "ShowADCount", 20},
      {"AllowanceBelowZero", [](PlayerRecord& r) { r.setShowADCount(-1); }, "ShowADCount", 0},
      {"LevelPastTheLast", [](PlayerRecord& r) { r.setWin(301, std::vector<int>(302, 3)); }, "MaxLevel", 300},
      {"UnknownCard", [](PlayerRecord& r) { r.setCardChoice(5, 0); }, "DoubleWangzhuanType", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_.deleteAll();
    log_.take();
    c.write(pub_.record());
    // -1 is not a value that any case keeps, so a write that never reached the store fails here.
    EXPECT_EQ(prefs_.getInt(c.key, -1), c.kept);
    EXPECT_TRUE(logged("is beyond what the record keeps"));
    // Drops the lines of the write, so that the check after load judges only what the load itself
    // says.
    log_.take();
    pub_.record().load();
    EXPECT_FALSE(logged("out of range")) << "the next start reads what was stored as it is";
  }
  pub_.record().setWin(2, {3, 7, 0});
  EXPECT_EQ(prefs_.getString("LevelStar"), "3,3,0") << "stars beyond three are stored as three";
  pub_.record().setBalance("USD", 1.5f);
  // Counts are clamped, but an infinite balance is refused outright: the 1.5 stored before it
  // stays.
  pub_.record().setBalance("USD", std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(prefs_.getFloat("MoneyUSD"), 1.5f) << "no sum is not stored over the balance";
}

// A count stored with another kind is never read as the first value in silence: a text that is a whole
// number is read as that number, anything else says what it found.
TEST_F(PlayerRecordTest, Record_ACountStoredWithAnotherKindIsReadAsItsNumberOrLogged) {
  struct Case {
    const char* name;
    PrefValue stored;
    int loaded;
    const char* says;
  };
  // "-3" is accepted as a number, logged as -3, and only then clamped to 0. Nothing is trimmed, so
  // " 5" is no number. 5.0f is refused although its value is whole, because the kind decides and
  // not the value.
  const Case cases[] = {
      {"TextOfANumber", std::string("5"), 5, "MaxLevel is stored as the text \"5\"; read as 5"},
      {"TextOfANegative", std::string("-3"), 0, "read as -3"},
      {"TextWithSpace", std::string(" 5"), 0,
       "MaxLevel is stored as the text \" 5\", not as a whole number; using 0"},
      {"Word", std::string("five"), 0, "not as a whole number"},
      {"Fraction", 5.0f, 0, "MaxLevel is stored as a fraction, not as a whole number; using 0"},
      {"Number", 5, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_.deleteAll();
    log_.take();
    // setMany takes the value with its kind, so one line can store a text, a fraction or a whole
    // number; setInt could store only the last.
    prefs_.setMany(std::vector<PrefEntry>{{"MaxLevel", c.stored}});
    pub_.record().load();
    EXPECT_EQ(pub_.localStorage.MaxLevel, c.loaded);
    // An empty text in says means that the case must stay silent about how the value is stored.
    if (*c.says) {
      EXPECT_TRUE(logged(c.says));
    } else {
      EXPECT_FALSE(logged("MaxLevel is stored"));
    }
  }
}

// A stamp is accepted from 0 up to and including 253402300799999. An empty text is the normal way
// to store none and is not logged; anything else that cannot be used reads as none and is logged.
TEST_F(PlayerRecordTest, EnergyStamp_NoneIsEmptyTextAndWhatIsNoServerTimeReadsAsNone) {
  struct Case {
    const char* stored;
    std::optional<std::int64_t> read;
    bool logged;
  };
  const Case cases[] = {
      {"1700000000000", 1'700'000'000'000, false},
      {"0", 0, false},
      {"253402300799999", 253'402'300'799'999, false},
      {"", std::nullopt, false},
      {"yesterday", std::nullopt, true},
      {"-5", std::nullopt, true},
      {"253402300800000", std::nullopt, true},
      {"9223372036854775807", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    log_.take();
    prefs_.setString("LocalTime", c.stored);
    EXPECT_EQ(pub_.record().localTime(), c.read);
    EXPECT_EQ(!log_.lines().empty(), c.logged);
  }
  // Having no stamp is stored as an empty text, not by removing the key; the fallback "missing"
  // tells the two apart.
  pub_.record().setSpiritAndTime(4, std::nullopt);
  EXPECT_EQ(prefs_.getString("LocalTime", "missing"), "");
  EXPECT_EQ(prefs_.getInt("Spirit"), 4);
  pub_.record().setLocalTime(1'700'000'000'000);
  EXPECT_EQ(prefs_.getString("LocalTime"), "1700000000000");
  EXPECT_EQ(pub_.record().localTime(), 1'700'000'000'000);
}

// The energy clock's own keys: what is no server time reads as none (older records have neither key), and
// a count of -1 or below is none.
TEST_F(PlayerRecordTest, EnergyFloor_ServerTimeSeenAndSpiritAtLocalTimeReadAsNoneWhenTheyAreNot) {
  struct Case {
    const char* stored;
    std::optional<std::int64_t> read;
    bool logged;
  };
  // A null pointer stands for a key that is absent, which has to read the same as an empty text:
  // none, and no log line.
  const Case times[] = {
      {nullptr, std::nullopt, false}, {"1700000000000", 1'700'000'000'000, false}, {"", std::nullopt, false},
      {"soon", std::nullopt, true},   {"253402300800000", std::nullopt, true},
  };
  for (const Case& c : times) {
    SCOPED_TRACE(c.stored ? c.stored : "missing");
    prefs_.deleteAll();
    log_.take();
    if (c.stored) prefs_.setString("ServerTimeSeen", c.stored);
    EXPECT_EQ(pub_.record().serverTimeSeen(), c.read);
    EXPECT_EQ(!log_.lines().empty(), c.logged);
  }
  // 0 is a real count and must not be confused with none, which is why none is written as a
  // negative number.
  const std::pair<std::optional<int>, std::optional<int>> counts[] = {
      {std::nullopt, std::nullopt}, {-1, std::nullopt}, {-7, std::nullopt}, {0, 0}, {4, 4}};
  for (const auto& [stored, read] : counts) {
    prefs_.deleteAll();
    if (stored) prefs_.setInt("SpiritAtLocalTime", *stored);
    EXPECT_EQ(pub_.record().spiritAtLocalTime(), read) << stored.value_or(-100);
  }
  // A flag stands before the time stamp and before the count that belongs to it. True with an
  // empty value means store none, while false means leave the key alone; the empty value by itself
  // could not say which. Here LocalTime becomes an empty text and the count 5.
  pub_.record().setEnergy({3, true, std::nullopt, 1'700'000'000'000, true, 5});
  EXPECT_EQ(prefs_.getInt("Spirit"), 3);
  EXPECT_EQ(prefs_.getString("LocalTime", "missing"), "");
  EXPECT_EQ(prefs_.getString("ServerTimeSeen"), "1700000000000");
  EXPECT_EQ(pub_.record().spiritAtLocalTime(), 5);
  // An empty first value leaves Spirit as it was, at 3, while the true flag before the last value
  // writes none over the stored 5.
  pub_.record().setEnergy({std::nullopt, false, std::nullopt, std::nullopt, true, std::nullopt});
  EXPECT_EQ(prefs_.getInt("SpiritAtLocalTime"), -1) << "none is written as -1";
  EXPECT_EQ(prefs_.getInt("Spirit"), 3);
}

// Values that belong together reach the store in one batch, so a kill between them cannot split them.
TEST(PlayerRecordBatches, ValuesThatBelongTogetherGoInOneBatch) {
  using Keys = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void(PlayerRecord&)> change;
    // The recording store sorts the keys inside a batch, so a new case must list them
    // alphabetically, whatever order the record writes them in. The order of the batches
    // themselves is kept.
    std::vector<Keys> batches;
  };
  const Case cases[] = {
      {"a win",
       [](PlayerRecord& r) {
         r.setWin(4, {3, 3, 3, 3, 0});
       },
       {{"LevelStar", "MaxLevel"}}},
      {"a catch-up",
       [](PlayerRecord& r) { r.setSpiritAndTime(5, 1'700'000'000'000); },
       {{"LocalTime", "Spirit"}}},
      {"a countdown from full with no server time yet",
       [](PlayerRecord& r) { r.setSpiritAndTime(4, std::nullopt); },
       {{"LocalTime", "Spirit"}}},
      {"an energy change with the server time the clock vouches for",
       [](PlayerRecord& r) {
         // The flag before the last value is false, so SpiritAtLocalTime is missing from the
         // expected keys.
         r.setEnergy({4, true, 1'700'000'000'000, 1'700'000'000'500, false, {}});
       },
       {{"LocalTime", "ServerTimeSeen", "Spirit"}}},
      {"a spend before any server time, with the count the stamp counts on",
       [](PlayerRecord& r) {
         // The reverse of the case above: the stamp's flag is false, so LocalTime is left out and
         // SpiritAtLocalTime is written.
         r.setEnergy({2, false, {}, 1'700'000'000'500, true, 4});
       },
       {{"ServerTimeSeen", "Spirit", "SpiritAtLocalTime"}}},
      {"a cash reward",
       [](PlayerRecord& r) {
         r.setBalancesAndGold({{"USD", 1.5f}, {"JPY", 150.0f}}, 40);
       },
       {{"Gold", "MoneyJPY", "MoneyUSD"}}},
      {"a new day's allowance",
       [](PlayerRecord& r) {
         // The store is empty, so any day counts as new. The date and the count go together; a
         // date stored without its count would use up the day's reset.
         r.applyDailyAllowance({2027, 1, 2});
       },
       {{"Day", "Month", "ShowADCount", "Year"}}},
      {"a payout card picked",
       [](PlayerRecord& r) { r.setCardChoice(1, 1); },
       {{"ChooseType", "DoubleWangzhuanType"}}},
      {"a spend", [](PlayerRecord& r) { r.setGold(10); }, {{"Gold"}}},
      {"a win and its cash reward, held together",
       [](PlayerRecord& r) {
         // The hold lasts as long as this object, so it needs a name: an unnamed result would be
         // destroyed at the end of the line, and the two writes below would go out as two batches.
         const auto together = r.together();
         r.setBalancesAndGold({{"USD", 1.5f}}, 40);
         r.setWin(1, {3, 0});
       },
       {{"Gold", "LevelStar", "MaxLevel", "MoneyUSD"}}},
      {"held inside held: one batch at the outer end",
       [](PlayerRecord& r) {
         const auto outer = r.together();
         {
           // The end of the inner hold must not send anything. Gold waits on, and the Spirit
           // written after the inner block still joins it.
           const auto inner = r.together();
           r.setGold(5);
         }
         r.setSpirit(3);
       },
       {{"Gold", "Spirit"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own store and Public, so the batches start empty. The log is null here,
    // so these writes must also work without one.
    testing::BatchRecordingStore store;
    Public pub;
    pub.bind(&store, nullptr, nullptr);
    c.change(pub.record());
    // Compares the whole list, so a second batch or an extra key fails too, not only a split pair.
    EXPECT_EQ(store.batches, c.batches);
  }
}

// Held writes are read back at once, by the record and by everyone reading through it, and reach the store
// only when the hold ends.
TEST(PlayerRecordBatches, HeldWritesReadBackAtOnceAndReachTheStoreAtTheEnd) {
  testing::BatchRecordingStore store;
  Public pub;
  pub.bind(&store, nullptr, nullptr);
  {
    // The enclosing block ends this hold; the checks after its closing brace see the store as it
    // is once the writes have gone out.
    const auto together = pub.record().together();
    pub.record().setBalancesAndGold({{"USD", 2.5f}}, 40);
    EXPECT_EQ(pub.record().balance("USD"), 2.5f);
    // cashBalances is a second way to the same sum and must show the held value, not the one still
    // in the store.
    EXPECT_EQ(pub.cashBalances.get("USD"), 2.5f);
    // Looks into the inner store directly, past the record, which would answer with the held
    // value.
    EXPECT_FALSE(store.inner.hasKey("MoneyUSD"));
    EXPECT_TRUE(store.batches.empty());
  }
  EXPECT_EQ(store.inner.getFloat("MoneyUSD"), 2.5f);
  EXPECT_EQ(store.inner.getInt("Gold"), 40);
  EXPECT_EQ(store.batches.size(), 1u);
}

// Only four digits, two and two with hyphens between them are accepted, and the day must exist.
// 2000 is a leap year because 400 divides it, while 1900 is divisible by 100 but not by 400.
// "+027-03-15" has the right length, yet a sign is no digit; year, month and day 0 are refused as
// well.
TEST(CalendarDate, CalendarDate_ParseAcceptsOnlyRealDaysInTheExactForm) {
  struct Case {
    const char* text;
    std::optional<CalendarDate> want;
  };
  const Case cases[] = {
      {"2027-03-15", CalendarDate{2027, 3, 15}},
      {"2028-02-29", CalendarDate{2028, 2, 29}},
      {"2000-02-29", CalendarDate{2000, 2, 29}},
      {"1900-02-29", std::nullopt},
      {"2027-02-29", std::nullopt},
      {"2027-04-31", std::nullopt},
      {"2027-13-01", std::nullopt},
      {"2027-00-10", std::nullopt},
      {"2027-01-00", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"2027-3-15", std::nullopt},
      {"2027-03-15 ", std::nullopt},
      {"2027/03/15", std::nullopt},
      {"+027-03-15", std::nullopt},
      {"2027-0a-15", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CalendarDate::parse(c.text), c.want);
  }
}

}  // namespace
}  // namespace mervalo

// The crash trials' checker on stores planted with the faults it is there to catch: a checker that let one
// through would pass every trial. Each planted store is a real SQLite file, read the way the trials read it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crashtrial/saved_record.h"
#include "crashtrial/store_check.h"
#include "engine/services/log_sink.h"
#include "platform/sqlite/sqlite_prefs_store.h"

namespace mervalo::tools {
namespace {

namespace fs = std::filesystem;

// Three rows of two currencies, each row unlike the others, so a row paid twice or one paid early shows.
const MoneyTable kTable = {
    {{"USD", 0.05}, {"EUR", 0.04}}, {{"USD", 0.07}, {"EUR", 0.06}}, {{"USD", 0.11}, {"EUR", 0.09}}};

// Two levels cleared in cash mode, as the game acknowledged them and wrote them.
SavedRecord twoLevelsCleared() {
  SavedRecord r;
  r.maxLevel = 2;
  r.stars = {3, 3, 0};
  r.gold = 120;
  r.spirit = 18;
  r.balances = {{"USD", 0.05f + 0.07f}, {"EUR", 0.04f + 0.06f}};
  r.card = 1;
  r.chooseType = 0;
  return r;
}

void write(PrefsStore& store, const SavedRecord& r) {
  store.setInt("MaxLevel", r.maxLevel);
  std::string stars;
  for (int s : r.stars) stars += (stars.empty() ? "" : ",") + std::to_string(s);
  store.setString("LevelStar", stars);
  store.setInt("Gold", r.gold);
  store.setInt("Spirit", r.spirit);
  for (const auto& [code, amount] : r.balances) store.setFloat("Money" + code, static_cast<float>(amount));
  store.setInt("DoubleWangzhuanType", r.card);
  store.setInt("ChooseType", r.chooseType);
}

class CrashChecker : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mervalo-checker-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // A data dir of its own per case, holding `stored` and then whatever `plant` does to it.
  fs::path plantStore(const std::string& name, const SavedRecord& stored,
                      const std::function<void(PrefsStore&)>& plant) {
    const fs::path dir = root_ / name;
    MemoryLog log;
    auto store = SqlitePrefsStore::open(dir, log);
    EXPECT_TRUE(store->persistent()) << name;
    write(*store, stored);
    if (plant) plant(*store);
    return dir;
  }

  fs::path root_;
};

// Each case plants one fault, or none, and names a piece of the failure it must draw.
struct Planted {
  std::string name{};
  std::function<void(PrefsStore&)> store{};         // after the clean record is written
  std::function<void(const fs::path&)> dir{};       // to the data dir once the store is closed
  std::function<void(SavedRecord&)> acknowledge{};  // what the game had answered, from the clean record
  std::function<void(SavedRecord&)> replayed{};  // set: a command was in flight, and its replay reached this
  // Earlier answers a lock may have kept the last from reaching the disk after, each from the clean record.
  std::vector<std::function<void(SavedRecord&)>> mayStand{};
  std::string caught{};  // empty: the store must pass
};

void setStars(PrefsStore& s, const char* stars) { s.setString("LevelStar", stars); }

TEST_F(CrashChecker, RejectsEachPlantedFaultAndPassesTheCleanStores) {
  const float usd3 = 0.05f + 0.07f + 0.11f, eur3 = 0.04f + 0.06f + 0.09f;
  const std::vector<Planted> cases = {
      {.name = "clean"},
      {.name = "clean, the command in flight did not land", .replayed = [](SavedRecord& r) { r.gold += 60; }},
      {.name = "clean, the command in flight landed whole",
       .store =
           [](PrefsStore& s) {
             s.setMany(std::vector<PrefEntry>{{"Gold", 140}, {"Spirit", 17}});
           },
       .replayed =
           [](SavedRecord& r) {
             r.gold = 140;
             r.spirit = 17;
           }},
      // Acknowledged writes that did not last.
      {.name = "an acknowledged gold lost",
       .acknowledge = [](SavedRecord& r) { r.gold = 180; },
       .caught = "acknowledged gold is not what the store holds"},
      {.name = "an acknowledged win lost",
       .acknowledge =
           [=](SavedRecord& r) {
             r.maxLevel = 3;
             r.stars = {3, 3, 3, 0};
             r.balances = {{"USD", usd3}, {"EUR", eur3}};
           },
       .caught = "acknowledged maxLevel is not what the store holds"},
      // Values torn or of the wrong kind, and stores a restart could not use.
      {.name = "a torn star list",
       .store = [](PrefsStore& s) { setStars(s, "3,3x,0"); },
       .caught = "LevelStar torn"},
      {.name = "a star list that is not text",
       .store = [](PrefsStore& s) { s.setInt("LevelStar", 3); },
       .caught = "LevelStar is not text"},
      {.name = "gold that is not an integer",
       .store = [](PrefsStore& s) { s.setString("Gold", "120"); },
       .caught = "Gold is not an integer"},
      {.name = "a balance that is not a float",
       .store = [](PrefsStore& s) { s.setInt("MoneyUSD", 0); },
       .caught = "MoneyUSD is not a float"},
      {.name = "a damaged file",
       .dir =
           [](const fs::path& d) {
             fs::remove(d / "prefs.db-wal");
             fs::remove(d / "prefs.db-shm");
             std::ofstream(d / "prefs.db", std::ios::binary | std::ios::trunc) << std::string(4096, 'Z');
           },
       .caught = "is damaged"},
      {.name = "a store that opens in memory only",
       .dir =
           [](const fs::path& d) {
             fs::remove_all(d);
             fs::create_directories(d / "prefs.db");  // a folder where the file should be
           },
       .caught = "the store did not open on its file"},
      // Combinations no play can make, acknowledged as they are stored.
      {.name = "stars beyond MaxLevel",
       .store = [](PrefsStore& s) { setStars(s, "3,3,3"); },
       .acknowledge =
           [](SavedRecord& r) {
             r.stars = {3, 3, 3};
           },
       .caught = "stars of level 2 are 3 with MaxLevel 2"},
      {.name = "a cleared level without its three stars",
       .store = [](PrefsStore& s) { setStars(s, "3,2,0"); },
       .acknowledge =
           [](SavedRecord& r) {
             r.stars = {3, 2, 0};
           },
       .caught = "stars of level 1 are 2 with MaxLevel 2"},
      {.name = "a star list shorter than the record",
       .store = [](PrefsStore& s) { setStars(s, "3,3"); },
       .acknowledge =
           [](SavedRecord& r) {
             r.stars = {3, 3};
           },
       .caught = "LevelStar has 2 entries for MaxLevel 2"},
      {.name = "a balance paid twice",
       .store = [](PrefsStore& s) { s.setFloat("MoneyUSD", 0.05f + 0.07f + 0.07f); },
       .acknowledge = [](SavedRecord& r) { r.balances["USD"] = 0.05f + 0.07f + 0.07f; },
       .caught = "balance USD"},
      {.name = "a balance paid for a level not cleared",
       .store = [=](PrefsStore& s) { s.setFloat("MoneyEUR", eur3); },
       .acknowledge = [=](SavedRecord& r) { r.balances["EUR"] = eur3; },
       .caught = "balance EUR"},
      {.name = "gold below zero",
       .store = [](PrefsStore& s) { s.setInt("Gold", -20); },
       .acknowledge = [](SavedRecord& r) { r.gold = -20; },
       .caught = "gold below zero"},
      {.name = "energy below zero",
       .store = [](PrefsStore& s) { s.setInt("Spirit", -1); },
       .acknowledge = [](SavedRecord& r) { r.spirit = -1; },
       .caught = "spirit below zero"},
      // A command in flight at the kill: what it writes lands whole or not at all, and nothing else changes.
      {.name = "the command in flight landed in part",
       .store = [](PrefsStore& s) { s.setInt("Spirit", 17); },
       .replayed =
           [](SavedRecord& r) {
             r.gold = 140;
             r.spirit = 17;
           },
       .caught = "landed in part: spirit stored, but not gold"},
      {.name = "a value the command in flight never wrote",
       .store = [](PrefsStore& s) { s.setInt("Gold", 999); },
       .replayed = [](SavedRecord& r) { r.gold = 140; },
       .caught = "gold is neither the acknowledged value nor the one its command wrote"},
      // Another program's lock: what the game answered after an earlier answer waited in memory.
      {.name = "an earlier answer whole, the later ones held back by the lock",
       .acknowledge =
           [=](SavedRecord& r) {
             r.maxLevel = 3;
             r.stars = {3, 3, 3, 0};
             r.balances = {{"USD", usd3}, {"EUR", eur3}};
           },
       .mayStand = {[](SavedRecord&) {}, [](SavedRecord& r) { r.gold = 180; }}},
      {.name = "an earlier answer whole, with a command in flight that never ran its replay",
       .acknowledge = [](SavedRecord& r) { r.gold = 180; },
       .replayed = [](SavedRecord& r) { r.spirit = 17; },
       .mayStand = {[](SavedRecord&) {}}},
      {.name = "an answer older than the lock allows",
       .acknowledge = [](SavedRecord& r) { r.gold = 240; },
       .mayStand = {[](SavedRecord& r) { r.gold = 180; }},
       .caught = "acknowledged gold is not what the store holds"},
      {.name = "part of an earlier answer and part of a later one",
       .store = [](PrefsStore& s) { s.setInt("Spirit", 17); },
       .acknowledge =
           [](SavedRecord& r) {
             r.gold = 180;
             r.spirit = 17;
           },
       .mayStand = {[](SavedRecord&) {}},
       .caught = "acknowledged gold is not what the store holds"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Planted& c = cases[i];
    SCOPED_TRACE(c.name);
    const SavedRecord clean = twoLevelsCleared();
    const fs::path dir = plantStore("case" + std::to_string(i), clean, c.store);
    if (c.dir) c.dir(dir);
    SavedRecord ack = clean;
    if (c.acknowledge) c.acknowledge(ack);
    int replays = 0;
    Replay replay;
    if (c.replayed)
      replay = [&] {
        ++replays;
        SavedRecord after = ack;
        c.replayed(after);
        return std::optional<SavedRecord>(after);
      };
    std::vector<SavedRecord> mayStand;
    for (const auto& earlier : c.mayStand) {
      mayStand.push_back(clean);
      earlier(mayStand.back());
    }
    const StoreRead read = readStore(dir);
    const StoreVerdict verdict = checkStore(read, kTable, ack, replay, mayStand);
    std::string failures;
    for (const auto& f : verdict.failures) failures += f + "\n";
    if (c.caught.empty()) {
      EXPECT_EQ(failures, "");
    } else {
      EXPECT_NE(failures.find(c.caught), std::string::npos) << "drew instead:\n" << failures;
    }
    // The replay is the slow part of a trial: it runs only when the store differs from the answers.
    const bool earlierAnswer = std::any_of(mayStand.begin(), mayStand.end(), [&](const SavedRecord& r) {
      return differences(read.record, r).empty();
    });
    const int replaysDue = c.replayed && !differences(read.record, ack).empty() && !earlierAnswer ? 1 : 0;
    EXPECT_EQ(replays, replaysDue);
    EXPECT_EQ(verdict.heldBack, earlierAnswer && c.caught.empty());
  }
}

TEST(CrashLockedAnswers, WhatMayStillStandDependsOnWhenTheLockWentAndWhenTheKillCame) {
  using namespace std::chrono_literals;
  const auto kill = std::chrono::steady_clock::time_point{} + 100s;
  // The answer before the lock was taken, then the game's answers while it was held and after; each
  // told apart by its gold.
  std::vector<Answered> answers;
  for (const auto before : {2000ms, 1500ms, 500ms, 200ms, 100ms}) {
    SavedRecord r;
    r.gold = static_cast<int>(before.count());
    answers.push_back({r, kill - before});
  }
  struct Case {
    const char* name;
    std::optional<std::chrono::milliseconds> releasedBefore;  // none: still held at the kill
    std::vector<int> mayStand;
  };
  const Case cases[] = {
      {"held at the kill: any earlier answer", std::nullopt, {2000, 1500, 500, 200}},
      {"let go just before the kill: the retry may not have come", 250ms, {2000, 1500, 500, 200}},
      // What came more than kSettle before the kill is on disk: the store holds it or a later answer.
      {"let go long before the kill", 1000ms, {500, 200}},
      {"let go before the later answers came", 1900ms, {500, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::chrono::steady_clock::time_point> released;
    if (c.releasedBefore) released = kill - *c.releasedBefore;
    std::vector<int> golds;
    for (const auto& r : mayStillStand(answers, released, kill)) golds.push_back(r.gold);
    EXPECT_EQ(golds, c.mayStand);
  }
  // With every answer settled, only the last may stand.
  EXPECT_TRUE(mayStillStand(answers, kill - 1000ms, kill + 1s).empty());
}

TEST(CrashLedger, GoldAndEnergyMoveOnlyAsTheMomentOfPlayAllows) {
  struct Move {
    const char* phase;
    int gold, spirit;
    bool allowed;
  };
  const Move moves[] = {
      {"play", 0, 0, true},      {"play", 0, -1, true},     // a level started
      {"aid", -100, 0, true},    {"video", 60, 0, true},    // an aid's price, a gold video
      {"video", 0, 2, true},     {"reward", 20, -1, true},  // the energy video, going on from a win
      {"reward", 60, -1, true},  {"play", 0, 1, true},      // the reward's video, a unit back by the hour
      {"play", 60, 0, false},                               // gold from nowhere
      {"aid", -70, 0, false},                               // an aid at no price of the shop
      {"reward", 40, -1, false},                            // the reward's gold paid twice
      {"reward", 0, -2, false},                             // two units for one level
      {"play", 0, 2, false},                                // the energy video's units without a video
      {"cash", -50, 0, false},                              // the cash dialog spends no gold
  };
  for (const Move& m : moves) {
    std::string why;
    EXPECT_EQ(ledgerAllows(m.phase, m.gold, m.spirit, why), m.allowed)
        << m.phase << " gold " << m.gold << " energy " << m.spirit;
    EXPECT_EQ(why.empty(), m.allowed) << why;
  }
}

TEST(CrashReadBack, TheRestartedGameMustShowWhatItsStoreHeld) {
  const SavedRecord stored = twoLevelsCleared();
  EXPECT_TRUE(readBackFailures(stored, stored).empty());
  SavedRecord shown = stored;
  shown.balances["USD"] = 0;  // a balance the game did not load
  shown.card = 2;
  const auto failures = readBackFailures(shown, stored);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0], "the restarted game shows card other than its store held");
  EXPECT_EQ(failures[1], "the restarted game shows balances.USD other than its store held");
}

}  // namespace
}  // namespace mervalo::tools

// The web store over a database that answers when the test says: what reads see while transactions are in
// flight, what one transaction holds, and what stays when the database refuses one.
#include "web/web_prefs_store.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace mervalo {
namespace {

// Keeps what the store asked for; answers only when told.
class FakeDatabase final : public PrefsDatabase {
 public:
  struct Write {
    std::uint64_t id;
    PrefsChange change;
  };

  void open() override { ++opens; }
  std::optional<Opened> takeOpened() override { return std::exchange(answer, std::nullopt); }
  void write(std::uint64_t id, const PrefsChange& change) override { writes.push_back({id, change}); }
  std::vector<Settled> takeSettled() override { return std::exchange(settled, {}); }

  // Commits or refuses the oldest write not answered yet, as IndexedDB would.
  void settleNext(bool ok) {
    ASSERT_LT(answered, writes.size());
    const Write& w = writes[answered++];
    if (ok) w.change.applyTo(disk);
    settled.push_back({w.id, ok, ok ? "" : "QuotaExceededError: full"});
  }
  void openWith(PrefsRecord record) { answer = Opened{true, "", std::move(record)}; }

  int opens = 0;
  std::optional<Opened> answer;
  std::vector<Write> writes;
  std::size_t answered = 0;
  std::vector<Settled> settled;
  PrefsRecord disk;  // what the database holds
};

class WebPrefsStoreTest : public ::testing::Test {
 protected:
  // A store whose database has opened with `record`.
  void openWith(PrefsRecord record) {
    db.disk = record;
    db.openWith(std::move(record));
    store.retry();
    ASSERT_TRUE(store.ready());
  }

  FakeDatabase db;
  MemoryLog log;
  WebPrefsStore store{db, log};
};

TEST_F(WebPrefsStoreTest, NotReadyUntilTheRecordIsReadThenReadsServeIt) {
  EXPECT_EQ(db.opens, 1);
  EXPECT_FALSE(store.ready());
  store.retry();
  EXPECT_FALSE(store.ready());

  openWith({{"Gold", 40}, {"MoneyUSD", 0.1f}, {"Language", std::string("Japan")}});
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.getInt("Gold"), 40);
  EXPECT_EQ(store.getFloat("MoneyUSD"), 0.1f);
  EXPECT_EQ(store.getString("Language"), "Japan");
  EXPECT_EQ(store.getInt("Language", -1), -1);  // another kind reads as the fallback
  EXPECT_FALSE(store.hasKey("Spirit"));
}

TEST_F(WebPrefsStoreTest, ChangesMadeBeforeTheRecordIsReadLandOverItOnceItIs) {
  store.setInt("Gold", 7);
  EXPECT_TRUE(db.writes.empty());  // nothing may be written over a record not read yet
  openWith({{"Gold", 40}, {"Spirit", 3}});
  EXPECT_EQ(store.getInt("Gold"), 7);
  EXPECT_EQ(store.getInt("Spirit"), 3);
  ASSERT_EQ(db.writes.size(), 1u);
  EXPECT_EQ(db.writes[0].change.puts.size(), 1u);
}

TEST_F(WebPrefsStoreTest, EachSetIsOneTransactionAndSetManyPutsAllItsKeysInOne) {
  openWith({});
  store.setInt("Gold", 5);
  const PrefEntry win[] = {{"MaxLevel", 3}, {"LevelStar", std::string("3,3,3,0")}, {"MoneyUSD", 1.25f}};
  store.setMany(win);
  ASSERT_EQ(db.writes.size(), 2u);
  EXPECT_EQ(db.writes[0].change.puts.size(), 1u);
  ASSERT_EQ(db.writes[1].change.puts.size(), 3u);
  EXPECT_FALSE(db.writes[1].change.clear);
  EXPECT_EQ(store.inFlight(), 2u);  // reads see both before the database has said anything
  EXPECT_EQ(store.getInt("MaxLevel"), 3);

  db.settleNext(true);
  db.settleNext(true);
  store.retry();
  EXPECT_EQ(store.inFlight(), 0u);
  EXPECT_EQ(store.snapshot(), db.disk);
}

// A refused transaction leaves the record as the database holds it: its own keys go back, while every
// change around it stays, also one of the same key made after it.
TEST_F(WebPrefsStoreTest, ARefusedTransactionLeavesTheRecordAsTheDatabaseHoldsIt) {
  openWith({{"Gold", 10}, {"Spirit", 5}});
  store.setInt("Spirit", 4);                                // committed
  const PrefEntry win[] = {{"MaxLevel", 1}, {"Gold", 25}};  // refused
  store.setMany(win);
  store.setInt("Spirit", 3);  // committed, after the refused one

  db.settleNext(true);
  db.settleNext(false);
  db.settleNext(true);
  store.retry();

  EXPECT_EQ(store.snapshot(), db.disk);
  EXPECT_EQ(store.getInt("Gold"), 10);
  EXPECT_FALSE(store.hasKey("MaxLevel"));
  EXPECT_EQ(store.getInt("Spirit"), 3);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("MaxLevel, Gold"), std::string::npos) << log.lines()[0];
}

TEST_F(WebPrefsStoreTest, AnEraseOfEverythingIsOneTransactionAndComesUndoneWhenRefused) {
  openWith({{"Gold", 10}, {"Spirit", 5}});
  store.deleteAll();
  EXPECT_TRUE(store.snapshot().empty());
  ASSERT_EQ(db.writes.size(), 1u);
  EXPECT_TRUE(db.writes[0].change.clear);
  db.settleNext(false);
  store.retry();
  EXPECT_EQ(store.getInt("Gold"), 10);
  EXPECT_EQ(store.getInt("Spirit"), 5);
}

TEST_F(WebPrefsStoreTest, ADatabaseThatCannotOpenLeavesTheRunInMemoryAndSaysWhy) {
  store.setInt("Gold", 3);
  db.answer = PrefsDatabase::Opened{false, "InvalidStateError: private browsing", {}};
  store.retry();
  EXPECT_TRUE(store.ready());
  EXPECT_FALSE(store.persistent());
  store.setInt("Spirit", 2);
  EXPECT_TRUE(db.writes.empty());
  EXPECT_EQ(store.getInt("Gold"), 3);
  EXPECT_EQ(store.getInt("Spirit"), 2);
  EXPECT_EQ(store.inFlight(), 0u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("private browsing"), std::string::npos);
}

// Answers that come out of order still reach the confirmed record in the order the changes were made.
TEST(PrefsJournal, ChangesReachTheConfirmedRecordInTheOrderBegun) {
  PrefsJournal journal;
  journal.load({});
  const auto first = journal.begin({false, {{"Gold", 1}}});
  const auto second = journal.begin({false, {{"Gold", 2}}});
  journal.committed(second);
  EXPECT_TRUE(journal.stored().empty());
  journal.committed(first);
  EXPECT_EQ(std::get<int>(journal.stored().at("Gold")), 2);
  EXPECT_EQ(journal.inFlight(), 0u);

  // A committed change waiting behind one that is then refused goes through.
  const auto third = journal.begin({false, {{"Gold", 3}}});
  const auto fourth = journal.begin({false, {{"Spirit", 4}}});
  journal.committed(fourth);
  journal.failed(third);
  EXPECT_EQ(std::get<int>(journal.stored().at("Gold")), 2);
  EXPECT_EQ(std::get<int>(journal.stored().at("Spirit")), 4);
  EXPECT_EQ(journal.view(), journal.stored());
}

}  // namespace
}  // namespace mervalo

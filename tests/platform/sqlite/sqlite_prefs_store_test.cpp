/*
 * Runs the preferences store against real SQLite files and checks three things after each
 * disturbance: what the run still reads, what reached the disk, and what was logged. Each test
 * works in its own temporary folder, and helpers play the outside world by damaging bytes, adding
 * failing triggers or holding locks through a second connection. Time for retries comes from a
 * clock the test moves itself, so seconds of waiting pass at once. Results are mostly read back by
 * a second store or by raw bytes, so the order in which stores and other connections are closed
 * decides what a check sees.
 */
#include "platform/sqlite/sqlite_prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mervalo {
namespace {

namespace fs = std::filesystem;

// 2027-03-15 09:30:00 UTC, the name stamp of a file moved aside.
constexpr std::time_t kNow = 1805103000;
// The stamp is kNow written as UTC date and time, so it matches just those stores opened with the
// fixed `.now`. Tests append "-wal" for the journal and "-1" for a second file of the same second.
const std::string kAsideName = "prefs.db.corrupt-20270315-093000";

using Snapshot = std::map<std::string, PrefValue, std::less<>>;

// Tests that hold a lock on purpose would otherwise sit through the store's default waits on each
// blocked write and again at close.
constexpr std::chrono::milliseconds kShortWait{5};

// A missing file and an empty one both give an empty string, so a test that cares about the
// difference checks that the file exists first.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Inverting all eight bits guarantees a different byte whatever was there, for example 0x01
// becomes 0xFE. A failed ASSERT here returns from this helper alone; the test is marked failed but
// runs on.
void flipByte(const fs::path& p, std::size_t offset) {
  std::string bytes = readBytes(p);
  ASSERT_LT(offset, bytes.size());
  bytes[offset] = static_cast<char>(~bytes[offset]);
  writeBytes(p, bytes);
}

std::vector<PrefEntry> entriesOf(const Snapshot& values) {
  std::vector<PrefEntry> out;
  for (const auto& [key, value] : values) out.push_back({key, value});
  return out;
}

// Runs SQL on the file with a connection of our own, as another program would.
void execOn(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  // The message is copied out and the connection closed before the check, because a failing ASSERT
  // returns at once and would leave both the text and the handle behind.
  const std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Another program's connection, holding the write lock from its first statement until it ends the
// transaction or is dropped.
class OtherProgram {
 public:
  OtherProgram(const fs::path& file, const char* sql) {
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &db_), SQLITE_OK);
    exec(sql);
  }
  // Closing a connection rolls back its open transaction, so letting the object go out of scope is
  // enough to free the lock. Several tests rely on this instead of an explicit ROLLBACK.
  ~OtherProgram() { sqlite3_close(db_); }
  // A copy would close the same handle twice.
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  void exec(const char* sql) {
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
  }

 private:
  sqlite3* db_ = nullptr;
};

// The first answer of a one-row query, read with a connection of our own.
std::string answerOf(const fs::path& file, const char* sql) {
  // Failures come back as text in place of the answer, so a comparison such as `"ok"` against the
  // result prints the reason when it fails.
  sqlite3* db = nullptr;
  std::string out = "cannot open";
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    out = "cannot prepare";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
      out = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                           : sqlite3_errmsg(db);
    }
    // The statement has to be finalized before the close, since SQLite refuses to close a
    // connection that still has one. After a failed prepare the pointer is null, which finalize
    // accepts.
    sqlite3_finalize(st);
  }
  // Closed even when the open failed, because SQLite usually hands out a handle in that case too.
  sqlite3_close(db);
  return out;
}

bool anyLineHas(const MemoryLog& log, const std::string& part) {
  for (const auto& line : log.lines()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Gives each test a private root with dir_ as the store's folder below it. SetUp does not create
// dir_: the store makes it when it opens, and tests that plant a file first must create it
// themselves. Stores are locals of the test body, so they are gone before log_ and steady_, which
// they use.
class SqlitePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mervalo-prefs-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, which is why the pattern is a
    // mutable string and is read back as the root.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = root_ / "data";
  }
  void TearDown() override {
    std::error_code ec;
    // A test that stopped early may have left the folder read-only, and then its files could not
    // be removed. The error_code forms keep a missing dir_ from throwing during teardown.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }
  std::unique_ptr<SqlitePrefsStore> open() {
    return SqlitePrefsStore::open(dir_, log_, {.now = [] { return kNow; }, .steadyNow = steadyNow()});
  }
  // A store that waits only a few milliseconds for another program's lock, also at its close.
  std::unique_ptr<SqlitePrefsStore> openImpatient(
      std::chrono::milliseconds readWait = std::chrono::seconds(10)) {
    // readWait is how long the store goes on trying to read a record that is locked at start. It
    // runs on the test's clock, so the default ten seconds cost no real time.
    return SqlitePrefsStore::open(dir_, log_,
                                  {.now = [] { return kNow; },
                                   .busyWait = kShortWait,
                                   .closeWait = kShortWait,
                                   .readWait = readWait,
                                   .steadyNow = steadyNow()});
  }
  // The store's own clock, moved by the test: retries fall due without waiting for them.
  std::function<std::chrono::steady_clock::time_point()> steadyNow() {
    // The lambda reads steady_ at each call rather than copying it, so a store opened earlier sees
    // the clock move.
    return [this] { return steady_; };
  }
  // Frames of the runtime: the clock moves on and the store gets its call.
  void runFrames(SqlitePrefsStore& store, std::chrono::milliseconds span,
                 std::chrono::milliseconds frame = std::chrono::milliseconds(16)) {
    // The clock moves before each call, and the frame count rounds up: a span of 250 ms at 16 ms a
    // frame gives 16 calls and moves the clock 256 ms.
    for (std::chrono::milliseconds t{0}; t < span; t += frame) {
      steady_ += frame;
      store.retry();
    }
  }
  fs::path file() const { return dir_ / "prefs.db"; }
  // What a later run would load, read with a store of its own so this test's log stays clean.
  Snapshot onDisk() const {
    MemoryLog log;
    // The snapshot is copied into the return value before the temporary store is destroyed.
    // Opening this way can itself create the file, so a check that no file exists must come before
    // a call to this.
    return SqlitePrefsStore::open(dir_, log, {.busyWait = kShortWait})->snapshot();
  }
  // SQLite names the write-ahead journal after the database with "-wal" added, so the two belong
  // together by name alone.
  fs::path withWal() const { return dir_ / "prefs.db-wal"; }

  fs::path root_;
  fs::path dir_;
  MemoryLog log_;
  std::chrono::steady_clock::time_point steady_{};
};

TEST_F(SqlitePrefsTest, SqlitePrefs_ValuesSurviveReopenWithTheirKinds) {
  // Each row is a value that a careless conversion would lose: zero, the largest int, floats with
  // no exact decimal form, an empty text, non-ASCII UTF-8, a text with a zero byte inside (hence
  // the explicit length 3), and SQL in both key and value, which has to be stored as plain data.
  const std::vector<std::pair<std::string, PrefValue>> cases = {
      {"MaxLevel", 0},
      {"Gold", INT_MAX},
      {"Spirit", -3},
      {"MoneyUSD", 12.345f},
      {"MoneyJPY", 0.1f},
      {"MoneyKRW", -1.0e30f},
      {"LevelStar", std::string("3,3,0")},
      {"Empty", std::string()},
      {"Language", std::string("\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9")},
      {"Nul", std::string("a\0b", 3)},
      {"x'); DROP TABLE prefs; --", std::string("' OR 1=1 --")},
  };
  {
    auto store = open();
    ASSERT_TRUE(store->persistent());
    for (const auto& [key, value] : cases) {
      // The visit picks the setter from the type held in the variant. The key is captured under a
      // new name because some compilers do not let a lambda capture a structured binding by
      // reference.
      std::visit(
          [&, &k = key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) store->setInt(k, v);
            if constexpr (std::is_same_v<T, float>) store->setFloat(k, v);
            if constexpr (std::is_same_v<T, std::string>) store->setString(k, v);
          },
          value);
    }
    // The same key is written with two kinds, so the second write must replace the kind along with
    // the value.
    store->setInt("Changes", 1);
    store->setString("Changes", "now a text");
  }
  auto store = open();
  ASSERT_TRUE(store->persistent());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    const auto snap = store->snapshot();
    ASSERT_TRUE(snap.count(key));
    EXPECT_EQ(snap.at(key), value);
  }
  EXPECT_EQ(store->getString("Changes"), "now a text");
  // The fallback 7 comes back because the key now holds a text; a 1 here would mean the earlier
  // int had survived.
  EXPECT_EQ(store->getInt("Changes", 7), 7);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SqlitePrefsTest, SqlitePrefs_SetManyStoresTheBatchWithItsKindsAndTheLastOfARepeatedKey) {
  // "Gold" appears twice, as 1 and then 8, and the later entry has to win, as it would with two
  // single writes.
  const std::vector<PrefEntry> batch = {
      {"MaxLevel", 2}, {"LevelStar", std::string("3,3,0")}, {"MoneyUSD", 0.25f}, {"Gold", 1}, {"Gold", 8},
  };
  {
    auto store = open();
    store->setInt("Spirit", 20);
    store->setMany(batch);
    // An empty batch must change nothing and log nothing.
    store->setMany({});
  }
  const Snapshot expected = {
      {"Spirit", 20}, {"MaxLevel", 2}, {"LevelStar", std::string("3,3,0")}, {"MoneyUSD", 0.25f}, {"Gold", 8}};
  EXPECT_EQ(onDisk(), expected);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SqlitePrefsTest, SqlitePrefs_BatchFailingOnItsLastEntryLeavesNoneOfItOnDisk) {
  auto store = open();
  // Sets the state that must survive: level 1 with its matching stars "3,0". The triggers below
  // cover both inserts and updates, so the test holds whichever way the store replaces a row.
  store->setMany(std::vector<PrefEntry>{{"MaxLevel", 1}, {"LevelStar", std::string("3,0")}});
  // Only the stars cannot be written, so the level before them must be taken back.
  execOn(file(),
         "CREATE TRIGGER no_insert BEFORE INSERT ON prefs WHEN NEW.key = 'LevelStar' "
         "BEGIN SELECT RAISE(FAIL, 'disk full'); END;"
         "CREATE TRIGGER no_update BEFORE UPDATE ON prefs WHEN NEW.key = 'LevelStar' "
         "BEGIN SELECT RAISE(FAIL, 'disk full'); END;");
  // The level goes in first and the stars then fail. RAISE(FAIL) leaves earlier changes of the
  // transaction in place, so the level returns to 1 only if the store rolls the batch back itself.
  store->setMany(std::vector<PrefEntry>{{"MaxLevel", 2}, {"LevelStar", std::string("3,3,0")}});
  EXPECT_FALSE(store->persistent());
  // Memory keeps the new values although the disk refused them, so the run plays on with level 2.
  EXPECT_EQ(store->getInt("MaxLevel"), 2);
  EXPECT_EQ(store->getString("LevelStar"), "3,3,0");
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines().front().find("disk full"), std::string::npos);
  // Closing first shows that the store does not try to write the refused values on its way out.
  store.reset();

  const Snapshot expected = {{"MaxLevel", 1}, {"LevelStar", std::string("3,0")}};
  EXPECT_EQ(onDisk(), expected);
}

TEST_F(SqlitePrefsTest, SqlitePrefs_OtherKindReadsAsFallback) {
  auto store = open();
  store->setInt("i", 5);
  store->setFloat("f", 2.5f);
  store->setString("s", "7");
  // No kind is converted into another, not even the text "7" to 7 or the int 5 to 5.0; a mismatch
  // is answered like an absent key.
  EXPECT_EQ(store->getInt("f", -1), -1);
  EXPECT_EQ(store->getInt("s", -1), -1);
  EXPECT_EQ(store->getFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store->getFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(store->getString("i", "none"), "none");
  EXPECT_EQ(store->getString("f", "none"), "none");
  EXPECT_EQ(store->getInt("absent", 9), 9);
  EXPECT_FALSE(store->hasKey("absent"));
}

TEST_F(SqlitePrefsTest, SqlitePrefs_DeleteAllErasesTheFileAndLaterWritesStoreAgain) {
  {
    auto store = open();
    store->setInt("Gold", 40);
    store->setString("Language", "Japan");
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("Gold"));
    // Written after the erase on the same open store, so the erase must not take later values with
    // it or end the writing.
    store->setInt("Spirit", 19);
  }
  auto store = open();
  const std::map<std::string, PrefValue, std::less<>> expected = {{"Spirit", 19}};
  EXPECT_EQ(store->snapshot(), expected);
}

// The game's store opens the file for writing with the first change: a run that changes nothing writes no
// file, and each change is still on disk when its call returns.
TEST_F(SqlitePrefsTest, SqlitePrefs_WritingFromTheFirstChangeMakesNoFileBeforeItAndLosesNothing) {
  const SqlitePrefsOptions options{
      .now = [] { return kNow; }, .steadyNow = steadyNow(), .writeFromFirstChange = true};
  {
    auto store = SqlitePrefsStore::open(dir_, log_, options);
    // With no file there is no record to wait for, so the store is ready at once.
    EXPECT_TRUE(store->ready());
    // Seven frames of retry calls show that the periodic work does not create the file either.
    runFrames(*store, std::chrono::milliseconds(100));
  }
  EXPECT_FALSE(fs::exists(file())) << "nothing changed, nothing written";
  {
    auto store = SqlitePrefsStore::open(dir_, log_, options);
    store->setInt("Gold", 40);
    // A second store reads the file while the first is still open, so it sees just what has been
    // committed.
    EXPECT_EQ(onDisk(), (Snapshot{{"Gold", 40}})) << "on disk before the call returned";
    store->setString("isSound", "True");
    EXPECT_TRUE(store->persistent());
  }
  auto store = SqlitePrefsStore::open(dir_, log_, options);
  EXPECT_EQ(store->snapshot(), (Snapshot{{"Gold", 40}, {"isSound", std::string("True")}}));
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SqlitePrefsTest, SqlitePrefs_OpenCreatesNestedFolderAndFile) {
  // Three folder levels are missing here, so the store has to create the whole path, not just the
  // last part.
  dir_ = root_ / "a" / "b" / "mervalo";
  auto store = open();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->file(), dir_ / "prefs.db");
  EXPECT_TRUE(fs::is_regular_file(dir_ / "prefs.db"));
}

// Ways a file at the store's place can be damaged; each is moved aside with its bytes intact.
struct DamageCase {
  const char* name;
  // Called with the path of prefs.db, whose folder must already exist. Plain function pointers are
  // enough because no case captures anything.
  void (*make)(const fs::path& file);
};
// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void makeGarbage(const fs::path& file) { writeBytes(file, std::string(3000, 'x') + "not a database"); }

void makeForeignDatabase(const fs::path& file) {
  // A sound database without a prefs table, so it is the contents and not the file format that
  // must be rejected.
  execOn(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
}

void makeWrongShape(const fs::path& file) {
  // The table has the right name but other columns, so finding a table called prefs is not enough
  // to accept the file.
  execOn(file, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('Gold', 5)");
}

void makeBrokenPage(const fs::path& file) {
  {
    MemoryLog log;
    auto store = SqlitePrefsStore::open(file.parent_path(), log);
    // Two hundred texts of 100 bytes are about 20,000 bytes, nearly five pages of 4096, so the
    // file is well past the three pages asserted below. The block closes the store, so its data is
    // in the main file before the bytes are read.
    for (int i = 0; i < 200; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
  }
  std::string bytes = readBytes(file);
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Overwrites the second page alone. The first page, with the file header, stays whole, so the
  // file still looks like a database until that page is read.
  for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
  writeBytes(file, bytes);
}

class SqlitePrefsDamageTest : public SqlitePrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqlitePrefsDamageTest, SqlitePrefs_DamagedFileIsMovedAsideAndFreshStoreWorks) {
  fs::create_directories(dir_);
  GetParam().make(file());
  // Taken before the store opens, as the reference for the later byte comparison.
  const std::string damaged = readBytes(file());
  {
    auto store = open();
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->snapshot().empty());
    EXPECT_TRUE(anyLineHas(log_, "moved aside")) << (log_.lines().empty() ? "" : log_.lines().front());
    store->setInt("Gold", 15);
  }
  ASSERT_TRUE(fs::exists(dir_ / kAsideName));
  // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
  EXPECT_TRUE(readBytes(dir_ / kAsideName) == damaged) << "the file moved aside was changed";
  // A second open shows that the fresh file is accepted as it stands.
  auto store = open();
  EXPECT_EQ(store->getInt("Gold"), 15);
}

// The last argument names the instances. GoogleTest allows just letters, digits and underscores
// there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Damage, SqlitePrefsDamageTest,
                         ::testing::Values(DamageCase{"Garbage", makeGarbage},
                                           DamageCase{"ForeignDatabase", makeForeignDatabase},
                                           DamageCase{"WrongShape", makeWrongShape},
                                           DamageCase{"BrokenPage", makeBrokenPage}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, SqlitePrefs_JournalFilesGoAsideWithTheDamagedFileAndNamesNeverClash) {
  fs::create_directories(dir_);
  makeGarbage(file());
  // A journal left at its old name would sit beside the fresh database and look like its own, so
  // it has to move with the damaged file.
  writeBytes(withWal(), "old journal");
  // The returned store is dropped at once, which closes it, so the checks below see the files at
  // rest.
  open();
  EXPECT_EQ(readBytes(dir_ / (kAsideName + "-wal")), "old journal");
  EXPECT_FALSE(fs::exists(withWal()));

  // Damaged again within the same second: the first file moved aside stays as it was.
  writeBytes(file(), "second damage");
  open();
  EXPECT_EQ(readBytes(dir_ / kAsideName).substr(0, 3), "xxx");
  EXPECT_EQ(readBytes(dir_ / (kAsideName + "-1")), "second damage");
}

// Places a store cannot write to, for any user (root included).
struct UnwritableCase {
  const char* name;
  // The folder is passed by reference because a case may point the test's dir_ somewhere else.
  void (*make)(fs::path& dir);
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class SqlitePrefsUnwritableTest : public SqlitePrefsTest,
                                  public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(SqlitePrefsUnwritableTest, SqlitePrefs_UnwritablePlaceKeepsThisRunInMemoryAndLogsOnce) {
  GetParam().make(dir_);
  auto store = open();
  EXPECT_FALSE(store->persistent());
  store->setInt("Gold", 25);
  store->setFloat("MoneyUSD", 1.5f);
  store->setString("LevelStar", "3,0");
  store->deleteAll();
  store->setInt("Spirit", 19);
  EXPECT_EQ(store->getInt("Spirit"), 19);
  EXPECT_FALSE(store->hasKey("Gold"));
  // One failed open and five changes give a single line, so a player's log does not fill up on a
  // place that cannot be written.
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines().front().find("memory"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Places, SqlitePrefsUnwritableTest,
                         ::testing::Values(UnwritableCase{"ParentIsAFile",
                                                          [](fs::path& dir) {
                                                            // A plain file stands where a parent folder is
                                                            // needed, so creating the store's folder fails
                                                            // whatever the permissions.
                                                            writeBytes(dir.parent_path() / "blocker", "file");
                                                            dir = dir.parent_path() / "blocker" / "data";
                                                          }},
                                           UnwritableCase{"StoreFileIsAFolder",
                                                          [](fs::path& dir) {
                                                            fs::create_directories(dir / "prefs.db");
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, SqlitePrefs_ReadOnlyFolderLoadsLastValuesAndKeepsChangesInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
  {
    auto store = open();
    store->setInt("Gold", 40);
  }
  // Done after the first store has closed, since the folder must hold a finished record before it
  // becomes read-only.
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  {
    auto store = open();
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->getInt("Gold"), 40);
    store->setInt("Gold", 55);
    EXPECT_EQ(store->getInt("Gold"), 55);
    EXPECT_EQ(log_.lines().size(), 1u);
  }
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  // Gold is 40 again: the 55 lived in memory for that one run.
  EXPECT_EQ(open()->getInt("Gold"), 40);
}

TEST_F(SqlitePrefsTest, SqlitePrefs_WriteFailingLaterKeepsGoingInMemoryAndLogsOnce) {
  auto store = open();
  store->setInt("Gold", 10);
  store->setInt("Spirit", 20);
  // Another program makes every write to the table fail, as a full disk would.
  execOn(file(),
         "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(FAIL, 'disk full'); END;"
         "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(FAIL, 'disk full'); END;");
  store->setInt("Gold", 30);
  EXPECT_FALSE(store->persistent());
  // Writes after the first failure are kept in memory without another log line, which the count of
  // one below confirms.
  store->setInt("Spirit", 5);
  store->setString("LevelStar", "3,0");
  EXPECT_EQ(store->getInt("Gold"), 30);
  EXPECT_EQ(store->getInt("Spirit"), 5);
  EXPECT_EQ(store->getString("LevelStar"), "3,0");
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines().front().find("disk full"), std::string::npos);
  store.reset();

  // The file keeps the record as it was before the first failure, not a mix.
  execOn(file(), "DROP TRIGGER no_insert; DROP TRIGGER no_update;");
  auto again = open();
  const std::map<std::string, PrefValue, std::less<>> expected = {{"Gold", 10}, {"Spirit", 20}};
  EXPECT_EQ(again->snapshot(), expected);
}

// How another program can hold the file and let it go again.
struct LockCase {
  const char* name;
  const char* take;
  // Runs on the same connection as take, so it ends that transaction. itsRowStays tells whether
  // the row inserted by take is committed and must appear beside the store's values. In such rows
  // kind 0 is an int, 1 a float and 2 a text.
  const char* release;
  bool itsRowStays;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class SqlitePrefsLockTest : public SqlitePrefsTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(SqlitePrefsLockTest, SqlitePrefs_WritesWhileLockedWaitInMemoryAndReachDiskWithTheNextWrite) {
  auto store = openImpatient();
  store->setInt("Gold", 10);
  {
    OtherProgram other(file(), GetParam().take);
    store->setInt("Gold", 30);
    store->setMany(std::vector<PrefEntry>{{"MaxLevel", 3}, {"LevelStar", std::string("3,3,3,0")}});
    // A lock is not a failure: the store still counts as persistent and is merely behind, which
    // caughtUp reports.
    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(store->caughtUp());
    EXPECT_EQ(store->getInt("Gold"), 30);
    EXPECT_EQ(store->getInt("MaxLevel"), 3);
    // Readers get through even under BEGIN EXCLUSIVE, which SQLite allows in write-ahead mode.
    // They see the last commit, so neither the waiting values nor the other program's open insert
    // shows.
    EXPECT_EQ(onDisk(), (Snapshot{{"Gold", 10}}));
    ASSERT_EQ(log_.lines().size(), 1u) << "one line for the locked spell, not one per write";
    EXPECT_NE(log_.lines().front().find("locked"), std::string::npos);
    other.exec(GetParam().release);
  }
  // One new write carries the waiting ones to disk with it; no retry call is made in this test.
  store->setInt("Spirit", 19);
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->caughtUp());
  Snapshot expected = {{"Gold", 30}, {"MaxLevel", 3}, {"LevelStar", std::string("3,3,3,0")}, {"Spirit", 19}};
  if (GetParam().itsRowStays) expected.emplace("Language", std::string("Japan"));
  EXPECT_EQ(onDisk(), expected);
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines().back().find("free again"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, SqlitePrefsLockTest,
    ::testing::Values(
        LockCase{"ImmediateCommitted", "BEGIN IMMEDIATE;", "COMMIT", false},
        LockCase{"ImmediateWritingCommitted",
                 "BEGIN IMMEDIATE; INSERT INTO prefs(key, kind, value) VALUES('Language', 2, 'Japan');",
                 "COMMIT", true},
        LockCase{"ExclusiveWritingRolledBack",
                 "BEGIN EXCLUSIVE; INSERT INTO prefs(key, kind, value) VALUES('Language', 2, 'Japan');",
                 "ROLLBACK", false},
        LockCase{"ExclusiveRolledBack", "BEGIN EXCLUSIVE;", "ROLLBACK", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, SqlitePrefs_EachLockedSpellIsLoggedOnceAtItsStartAndOnceAtItsEnd) {
  auto store = openImpatient();
  for (int spell = 0; spell < 2; ++spell) {
    {
      OtherProgram other(file(), "BEGIN IMMEDIATE");
      // The three writes of a spell give 0, 1, 2 and then 10, 11, 12, so Gold ends at 12 while
      // each spell adds just one "locked" line.
      for (int i = 0; i < 3; ++i) store->setInt("Gold", spell * 10 + i);
    }
    store->setInt("Spirit", spell);
  }
  ASSERT_EQ(log_.lines().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NE(log_.lines()[i].find(i % 2 == 0 ? "locked" : "free again"), std::string::npos) << i;
  }
  EXPECT_EQ(onDisk(), (Snapshot{{"Gold", 12}, {"Spirit", 1}}));
}

TEST_F(SqlitePrefsTest, SqlitePrefs_EraseAllWhileLockedEmptiesTheFileBeforeTheLaterValues) {
  auto store = openImpatient();
  store->setInt("Gold", 40);
  store->setString("Language", "Japan");
  {
    OtherProgram other(file(), "BEGIN IMMEDIATE");
    store->deleteAll();
    // The erase and this value wait together and their order matters. Without the erase, Gold and
    // Language would still be in the file at the end; with the erase last, Spirit would be gone.
    store->setInt("Spirit", 5);
    EXPECT_EQ(onDisk(), (Snapshot{{"Gold", 40}, {"Language", std::string("Japan")}}));
  }
  store->setInt("MaxLevel", 0);
  EXPECT_EQ(onDisk(), (Snapshot{{"Spirit", 5}, {"MaxLevel", 0}}));
}

TEST_F(SqlitePrefsTest, SqlitePrefs_ChangesStillWaitingAtCloseAreWrittenThenIfTheLockIsGone) {
  {
    auto store = openImpatient();
    store->setInt("Gold", 10);
    OtherProgram other(file(), "BEGIN IMMEDIATE");
    store->setInt("Gold", 20);
    // The lock ends while Gold 20 is still waiting, and no write or retry follows, so the store's
    // closing is the last chance to save it.
    other.exec("ROLLBACK");
  }
  EXPECT_EQ(onDisk(), (Snapshot{{"Gold", 20}}));
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines().back().find("free again"), std::string::npos);
}

TEST_F(SqlitePrefsTest, SqlitePrefs_ChangesStillLockedAtCloseAreLoggedAsNotOnDisk) {
  {
    auto store = openImpatient();
    store->setInt("Gold", 10);
    OtherProgram other(file(), "BEGIN IMMEDIATE");
    store->setInt("Gold", 20);
    store->setInt("Spirit", 3);
    // Closed while the other connection still holds the lock, so the final attempt fails after its
    // short wait. Gold 20 and Spirit 3 are the two changes counted; Gold 10 had already been
    // stored.
    store.reset();
    EXPECT_EQ(onDisk(), (Snapshot{{"Gold", 10}}));
  }
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines().back().find("2 changes of this run are not on disk"), std::string::npos);
}

TEST_F(SqlitePrefsTest, SqlitePrefs_WaitingBatchThatMeetsARealFailureLeavesNoneOfItOnDisk) {
  auto store = openImpatient();
  store->setInt("MaxLevel", 1);
  {
    OtherProgram other(file(), "BEGIN IMMEDIATE");
    store->setMany(std::vector<PrefEntry>{{"MaxLevel", 2}, {"LevelStar", std::string("3,3,0")}});
  }
  execOn(file(),
         "CREATE TRIGGER no_insert BEFORE INSERT ON prefs WHEN NEW.key = 'LevelStar' "
         "BEGIN SELECT RAISE(FAIL, 'disk full'); END;");
  // This write sends the waiting batch along, and the stars in it hit the trigger. Neither the
  // batch nor Gold may stay on disk, so the file still holds level 1 alone.
  store->setInt("Gold", 5);
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(store->getInt("MaxLevel"), 2);
  EXPECT_EQ(store->getInt("Gold"), 5);
  // The lines are "locked" and then the real failure.
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines().back().find("disk full"), std::string::npos);
  store.reset();
  execOn(file(), "DROP TRIGGER no_insert");
  EXPECT_EQ(onDisk(), (Snapshot{{"MaxLevel", 1}}));
}

TEST_P(SqlitePrefsLockTest, SqlitePrefs_WritesWhileLockedReachDiskOnTheRetryOnceTheLockIsGone) {
  auto store = openImpatient();
  store->setInt("Gold", 10);
  {
    OtherProgram other(file(), GetParam().take);
    store->setMany(std::vector<PrefEntry>{{"MaxLevel", 3}, {"LevelStar", std::string("3,3,3,0")}});
    // About a second of retries under the lock must neither succeed nor turn the store to memory.
    runFrames(*store, std::chrono::seconds(1));
    EXPECT_FALSE(store->caughtUp());
    other.exec(GetParam().release);
  }
  // The clock has not moved since the last frame, so no try is due although the lock is gone. The
  // 250 ms of frames that follow are enough for the next one.
  store->retry();
  EXPECT_FALSE(store->caughtUp()) << "tries are spaced out, not made every frame";
  runFrames(*store, std::chrono::milliseconds(250));
  EXPECT_TRUE(store->caughtUp());
  Snapshot expected = {{"Gold", 10}, {"MaxLevel", 3}, {"LevelStar", std::string("3,3,3,0")}};
  if (GetParam().itsRowStays) expected.emplace("Language", std::string("Japan"));
  EXPECT_EQ(onDisk(), expected);
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines().back().find("free again"), std::string::npos);
}

TEST_F(SqlitePrefsTest, SqlitePrefs_AWriteMetWithALockHoldsTheFrameAFewMillisecondsAtMost) {
  // Uses the default waits on purpose, since the point is how long an ordinary write may block.
  auto store = open();
  store->setInt("Gold", 10);
  OtherProgram other(file(), "BEGIN IMMEDIATE");
  // Measured on the real clock, because steady_ stands still unless a test moves it.
  const auto start = std::chrono::steady_clock::now();
  store->setMany(std::vector<PrefEntry>{{"MaxLevel", 3}, {"LevelStar", std::string("3,3,3,0")}});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_FALSE(store->caughtUp());
  other.exec("ROLLBACK");
}

// Ways another program can keep the file from being read at all while it holds it.
struct StartLockCase {
  const char* name;
  const char* take;
  bool itsRowStays;
};
void PrintTo(const StartLockCase& c, std::ostream* os) { *os << c.name; }

class SqlitePrefsStartLockTest : public SqlitePrefsTest,
                                 public ::testing::WithParamInterface<StartLockCase> {};

TEST_P(SqlitePrefsStartLockTest, SqlitePrefs_ARecordLockedAtStartIsReadOnceFreeAndTheRunWritesAgain) {
  const Snapshot record = {{"Gold", 40}, {"MaxLevel", 3}, {"LevelStar", std::string("3,3,3,0")}};
  open()->setMany(entriesOf(record));
  // Held by pointer so that the test can drop the connection, and with it the lock, at a chosen
  // moment.
  auto other = std::make_unique<OtherProgram>(file(), GetParam().take);
  auto store = openImpatient();
  EXPECT_FALSE(store->ready());
  // Not ready means the record is still unread. The store has not given up on the disk, so it
  // still reports itself as persistent.
  EXPECT_TRUE(store->persistent());
  EXPECT_FALSE(store->hasKey("Gold"));
  // Five seconds is inside the default readWait of ten, so the store must still be trying.
  runFrames(*store, std::chrono::seconds(5));
  EXPECT_FALSE(store->ready());
  other.reset();
  runFrames(*store, std::chrono::milliseconds(250));
  ASSERT_TRUE(store->ready());
  Snapshot expected = record;
  if (GetParam().itsRowStays) expected.emplace("Language", std::string("Japan"));
  EXPECT_EQ(store->snapshot(), expected);

  store->setMany(std::vector<PrefEntry>{{"MaxLevel", 4}, {"LevelStar", std::string("3,3,3,3,0")}});
  EXPECT_TRUE(store->caughtUp());
  store.reset();
  expected["MaxLevel"] = 4;
  expected["LevelStar"] = std::string("3,3,3,3,0");
  EXPECT_EQ(onDisk(), expected);
  // A line about memory would mean the store had given up on the file during the wait.
  EXPECT_FALSE(anyLineHas(log_, "memory"));
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines().front().find("locked"), std::string::npos);
  EXPECT_NE(log_.lines().back().find("free again"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, SqlitePrefsStartLockTest,
    ::testing::Values(StartLockCase{"ExclusiveModeAfterARead",
                                    "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM prefs;", false},
                      StartLockCase{"ExclusiveModeAfterAWrite",
                                    "PRAGMA locking_mode=EXCLUSIVE;"
                                    "INSERT INTO prefs(key, kind, value) VALUES('Language', 2, 'Japan');",
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kExclusiveMode = "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM prefs;";

TEST_F(SqlitePrefsTest, SqlitePrefs_ARecordThatStaysLockedIsLeftAsItIsAndTheRunGoesOnInMemory) {
  open()->setInt("Gold", 40);
  auto other = std::make_unique<OtherProgram>(file(), kExclusiveMode);
  auto store = openImpatient(std::chrono::seconds(3));
  // Rounds up to 182 frames, or 2912 ms, just short of the three seconds allowed. The 19 frames
  // after it bring the total to 3216 ms and past the limit.
  runFrames(*store, std::chrono::milliseconds(2900));
  EXPECT_FALSE(store->ready());
  runFrames(*store, std::chrono::milliseconds(300));
  // Ready now means that waiting is over, not that the record was read: the store starts empty and
  // in memory.
  ASSERT_TRUE(store->ready());
  EXPECT_FALSE(store->persistent());
  store->setInt("Gold", 99);
  EXPECT_EQ(store->getInt("Gold"), 99);
  other.reset();
  // Even with the lock gone the store must not go back to the file, where its Gold 99, made
  // without knowledge of the record, would replace the 40.
  runFrames(*store, std::chrono::seconds(1));
  store.reset();
  EXPECT_EQ(onDisk(), (Snapshot{{"Gold", 40}}));
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines().back().find("memory"), std::string::npos);
}

TEST_F(SqlitePrefsTest, SqlitePrefs_ChangesMadeBeforeTheRecordIsReadLandOverIt) {
  const Snapshot record = {{"Gold", 40}, {"Spirit", 20}, {"Language", std::string("Japan")}};
  open()->setMany(entriesOf(record));
  auto other = std::make_unique<OtherProgram>(file(), kExclusiveMode);
  auto store = openImpatient();
  // Set before the record could be read. When the record arrives, the newer 45 must win over the
  // stored 40, while the untouched keys come from the file.
  store->setInt("Gold", 45);
  other.reset();
  runFrames(*store, std::chrono::milliseconds(250));
  ASSERT_TRUE(store->ready());
  const Snapshot expected = {{"Gold", 45}, {"Spirit", 20}, {"Language", std::string("Japan")}};
  EXPECT_EQ(store->snapshot(), expected);
  EXPECT_TRUE(store->caughtUp());
  EXPECT_EQ(onDisk(), expected);
}

TEST_F(SqlitePrefsTest, SqlitePrefs_AFileThatRefusesWritesIsMovedAsideWithItsRecordKept) {
  const Snapshot record = {
      {"Gold", 40}, {"MaxLevel", 3}, {"LevelStar", std::string("3,3,3,0")}, {"MoneyUSD", 1.25f}};
  open()->setMany(entriesOf(record));
  // The inverted value is higher than any write version SQLite knows, so it treats the file as
  // read-only. The rows stay readable, which lets the store copy them into a fresh file.
  flipByte(file(), 18);  // the file format's write version
  const std::string damaged = readBytes(file());
  {
    auto store = open();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->snapshot(), record);
    store->setInt("MaxLevel", 4);
    EXPECT_TRUE(store->caughtUp());
  }
  EXPECT_TRUE(anyLineHas(log_, "moved aside"));
  EXPECT_FALSE(anyLineHas(log_, "memory"));
  EXPECT_TRUE(readBytes(dir_ / kAsideName) == damaged) << "the file moved aside was changed";
  Snapshot expected = record;
  expected["MaxLevel"] = 4;
  EXPECT_EQ(onDisk(), expected);
}

TEST_F(SqlitePrefsTest, SqlitePrefs_AFileThatStartsRefusingWritesMidRunIsMovedAsideAndTheRunWritesOn) {
  const Snapshot record = {{"Gold", 40}, {"MaxLevel", 3}, {"LevelStar", std::string("3,3,3,0")}};
  auto store = open();
  store->setMany(entriesOf(record));
  // Moves the journal's contents into the main file and empties the journal. Otherwise the page
  // with the changed byte could still be served from the journal, and the file moved aside might
  // lack the record.
  execOn(file(), "PRAGMA wal_checkpoint(TRUNCATE)");
  flipByte(file(), 18);
  const std::string damaged = readBytes(file());
  // The refusal is met in the middle of this call, which must end with the complete record, level
  // 4 included, in a new file.
  store->setInt("MaxLevel", 4);
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->caughtUp());
  store->setInt("Gold", 41);
  store.reset();
  // The move is reported once, and the later write of Gold 41 goes to the new file without a
  // further line.
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines().front().find("moved aside"), std::string::npos);
  EXPECT_TRUE(readBytes(dir_ / kAsideName) == damaged) << "the file moved aside was changed";
  EXPECT_EQ(onDisk(), (Snapshot{{"Gold", 41}, {"MaxLevel", 4}, {"LevelStar", std::string("3,3,3,0")}}));
}

// A record like the game's: counts, texts and a few balances, about thirty keys, on three pages.
Snapshot gameRecord() {
  // Fourteen keys here and sixteen balances below make thirty. The index damage test depends on
  // this size: its byte offsets are right only while the file is exactly three pages long.
  Snapshot record = {{"MaxLevel", 11},
                     {"LevelStar", std::string("3,3,3,3,3,3,3,3,3,3,3,0")},
                     {"Gold", 425},
                     {"Spirit", 17},
                     {"ShowADCount", 18},
                     {"Year", 2027},
                     {"Month", 3},
                     {"Day", 15},
                     {"DoubleWangzhuanType", 1},
                     {"ChooseType", 0},
                     {"LocalTime", std::string("1805103000000")},
                     {"Language", std::string("English_US")},
                     {"isSound", std::string("True")},
                     {"loadingPolicyShow", 1}};
  for (const char* code : {"USD", "EUR", "JPY", "KRW", "GBP", "BRL", "RUB", "INR", "IDR", "THB", "VND", "PHP",
                           "MYR", "TRY", "MXN", "SAR"}) {
    record.emplace(std::string("Money") + code, 2.75f);
  }
  return record;
}

// Damage to the index page that leaves every table row readable.
struct IndexDamageCase {
  const char* name;
  void (*make)(const fs::path& file);
  int maxLevel;  // what the store must read back: the newest of the key's rows
};
void PrintTo(const IndexDamageCase& c, std::ostream* os) { *os << c.name; }

class SqlitePrefsIndexDamageTest : public SqlitePrefsTest,
                                   public ::testing::WithParamInterface<IndexDamageCase> {};

TEST_P(SqlitePrefsIndexDamageTest, SqlitePrefs_DamagedIndexIsFoundAtOpenAndTheRecordGoesToAFreshFile) {
  Snapshot record = gameRecord();
  {
    auto store = open();
    // One write a key, the first key first, as a player's first run stores them.
    store->setInt("MaxLevel", 11);
    // A span of one entry makes each key a write of its own. The map yields keys in sorted order,
    // so MaxLevel has to be stored beforehand to be first.
    for (const auto& entry : entriesOf(record)) store->setMany(std::span(&entry, 1));
  }
  ASSERT_EQ(fs::file_size(file()), 3u * 4096u) << "the offsets must fall on the index page";
  GetParam().make(file());
  const std::string damaged = readBytes(file());
  record["MaxLevel"] = GetParam().maxLevel;
  {
    auto store = open();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->snapshot(), record);
    // Two changes to the key whose index entry was damaged: with a faulty index they could leave
    // extra rows, which the integrity check and the row count below would show.
    store->setInt("MaxLevel", 12);
    store->setInt("MaxLevel", 13);
  }
  EXPECT_TRUE(anyLineHas(log_, "moved aside"));
  EXPECT_TRUE(readBytes(dir_ / kAsideName) == damaged) << "the file moved aside was changed";
  record["MaxLevel"] = 13;
  EXPECT_EQ(onDisk(), record);
  EXPECT_EQ(answerOf(file(), "PRAGMA integrity_check"), "ok");
  // One row for each key, thirty in all, so no duplicate was carried into the fresh file.
  EXPECT_EQ(answerOf(file(), "SELECT count(*) FROM prefs"), std::to_string(record.size()));
}

// Offsets 8192 to 12287 are the third page, which holds the index, and 12287 is the file's last
// byte. The cases change that byte or one nearby, or cut it off, while the table's rows on the
// page before stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Damage, SqlitePrefsIndexDamageTest,
    ::testing::Values(
        IndexDamageCase{"LastByte", [](const fs::path& f) { flipByte(f, 12287); }, 11},
        IndexDamageCase{"InnerByte", [](const fs::path& f) { flipByte(f, 12268); }, 11},
        IndexDamageCase{"CutShort", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }, 11},
        // What the store did before it checked: the lost index entry let a change add a
        // second row for the key instead of replacing the first.
        IndexDamageCase{
            "ThenChangedByAnother",
            [](const fs::path& f) {
              // Spoils the index entry of MaxLevel, so the insert below finds no conflict and adds
              // a row with 12 beside the one with 11. The store must then read back 12, the newer
              // of the two.
              flipByte(f, 12287);
              execOn(f,
                     "INSERT INTO prefs(key, kind, value) VALUES('MaxLevel', 0, 12) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
              // NOT INDEXED makes SQLite count by walking the table, since a lookup through the
              // damaged index would miss a row.
              ASSERT_EQ(answerOf(f, "SELECT count(*) FROM prefs NOT INDEXED WHERE key = 'MaxLevel'"), "2");
            },
            12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, SqlitePrefs_GetTellsTheKindAStoredKeyHolds) {
  open()->setInt("Gold", 5);
  // Writes rows directly to set up a number kept as text, something setInt would not produce.
  execOn(file(), "INSERT INTO prefs(key, kind, value) VALUES('MaxLevel', 2, '5'), ('MoneyUSD', 1, 0.5)");
  auto store = open();
  ASSERT_EQ(store->get("MaxLevel"), std::optional<PrefValue>(std::string("5")));
  EXPECT_EQ(store->getInt("MaxLevel", -1), -1);
  // get returns the stored text with its kind, so a caller can still take 5 out of it where getInt
  // gives the fallback.
  EXPECT_EQ(readWholeNumber(*store->get("MaxLevel")), 5);
  EXPECT_EQ(store->get("Gold"), std::optional<PrefValue>(5));
  EXPECT_EQ(store->get("MoneyUSD"), std::optional<PrefValue>(0.5f));
  EXPECT_EQ(store->get("absent"), std::nullopt);
}

}  // namespace
}  // namespace mervalo

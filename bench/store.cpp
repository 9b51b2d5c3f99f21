// A stored change: one value written through the game's store (SQLite, WAL, synchronous=FULL, one
// transaction a write) against bare SQLite with the same settings and a prepared statement. And the start:
// opening the store on a full record (integrity_check, every row read, the file opened for writing), with
// the whole check and the quick one alone on the same file.
//   bench_store
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/services/log_sink.h"
#include "platform/sqlite/sqlite_prefs_store.h"

namespace {

using namespace mervalo;

// Deletes what an earlier run left behind, so each caller starts with an empty directory.
std::filesystem::path freshDir(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_GameStoreChange(benchmark::State& state) {
  MemoryLog log;
  const auto dir = freshDir("mervalo-bench-store");
  auto store = SqlitePrefsStore::open(dir, log);
  int gold = 0;
  // The number grows with each write, so the stored value really changes every time.
  for (auto _ : state) store->setInt("Gold", ++gold);
  // The store is destroyed first, so its files are not removed while it still uses them.
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameStoreChange)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_BareSqliteChange(benchmark::State& state) {
  const auto dir = freshDir("mervalo-bench-bare-sqlite");
  sqlite3* db = nullptr;
  sqlite3_open((dir / "prefs.db").c_str(), &db);
  // The plain CREATE TABLE relies on the new directory: it would fail if the table already
  // existed.
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  // The key is fixed and is the primary key, so each run replaces the same row and the table stays
  // at one row.
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('Gold', 0, ?)", -1, &put,
                     nullptr);
  int gold = 0;
  for (auto _ : state) {
    sqlite3_bind_int(put, 1, ++gold);
    // With no BEGIN around it, each step commits as its own transaction.
    sqlite3_step(put);
    // A stepped statement must be reset before a new value can be bound.
    sqlite3_reset(put);
  }
  // Finalized before the close, because sqlite3_close refuses a connection that still has open
  // statements.
  sqlite3_finalize(put);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BareSqliteChange)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A full record as the game keeps it: its counts and texts and the 28 balances, one write a key.
std::filesystem::path fullRecord(const char* name) {
  const auto dir = freshDir(name);
  MemoryLog log;
  auto store = SqlitePrefsStore::open(dir, log);
  for (const char* key : {"MaxLevel", "Gold", "Spirit", "ShowADCount", "Year", "Month", "Day",
                          "DoubleWangzhuanType", "ChooseType", "loadingPolicyShow"}) {
    store->setInt(key, 12);
  }
  store->setString("LevelStar", "3,3,3,3,3,3,3,3,3,3,3,3,0");
  store->setString("LocalTime", "1805103000000");
  store->setString("Language", "English_US");
  store->setString("isSound", "True");
  for (const char* code :
       {"USD", "JPY", "KRW", "RUB", "BRL", "THB", "PHP", "IDR", "MXI", "VND", "TRY", "EGP", "INR", "PKR",
        "BDT", "ZAR", "NGN", "COP", "ARS", "SAR", "AED", "ETB", "KES", "GHC", "RON", "PLN", "SEK", "QAR"}) {
    store->setFloat(std::string("Money") + code, 1.25f);
  }
  return dir;
}

void BM_StoreOpenFullRecord(benchmark::State& state) {
  const auto dir = fullRecord("mervalo-bench-store-open");
  MemoryLog log;
  for (auto _ : state) {
    auto store = SqlitePrefsStore::open(dir, log);
    benchmark::DoNotOptimize(store->getInt("Gold"));
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(dir / "prefs.db"));
  if (!log.lines().empty()) state.SkipWithError(log.lines().front().c_str());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreOpenFullRecord)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// One check on a read-only connection kept open, as the store's reader runs it.
void checkFullRecord(benchmark::State& state, const char* pragma) {
  const auto dir = fullRecord("mervalo-bench-store-check");
  sqlite3* db = nullptr;
  sqlite3_open_v2((dir / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : state) {
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &check, nullptr);
    if (sqlite3_step(check) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok") {
      state.SkipWithError("the check did not answer ok");
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}

void BM_StoreIntegrityCheck(benchmark::State& state) { checkFullRecord(state, "PRAGMA integrity_check(1)"); }
BENCHMARK(BM_StoreIntegrityCheck)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_StoreQuickCheck(benchmark::State& state) { checkFullRecord(state, "PRAGMA quick_check"); }
BENCHMARK(BM_StoreQuickCheck)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// A stored change: one value written through the game's store (SQLite, WAL, synchronous=FULL, one
// transaction a write) against bare SQLite with the same settings and a prepared statement.
//   bench_store
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>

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

}  // namespace

BENCHMARK_MAIN();

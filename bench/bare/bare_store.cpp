// The bare program beside the game's stored-change figure: SQLite alone, with the store's WAL and
// synchronous=FULL, the store's prepared upsert writing one key. Prints the median time of one change in µs.
//   bare_store [--changes N] DIR
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  int changes = 3000;  // past the first checkpoint, so the log is written over as in a long game
  const char* dir = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--changes") == 0 && i + 1 < argc)
      changes = std::atoi(argv[++i]);
    else
      dir = argv[i];
  }
  if (!dir || changes < 1) {
    std::fprintf(stderr, "usage: bare_store [--changes N] DIR\n");
    return 2;
  }
  const std::string file = std::string(dir) + "/bare.db";
  std::remove(file.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return 1;
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  // The store's own statement: an upsert, which changes the row in place.
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES('Gold', 0, ?1) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &put, nullptr);
  std::vector<double> times;
  for (int gold = 1; gold <= changes; ++gold) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3_bind_int(put, 1, gold);
    const bool done = sqlite3_step(put) == SQLITE_DONE;
    sqlite3_reset(put);
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (!done) return 1;
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file + suffix).c_str());
  std::sort(times.begin(), times.end());
  std::printf("change %.2f us (median of %d)\n", times[times.size() / 2], changes);
  return 0;
}

#include "store_lock.h"

#include <sqlite3.h>

namespace mervalo::tools {

bool StoreLock::take(const std::filesystem::path& file, Kind kind, std::string& error) {
  release();
  // Never create the file: a lock on a save that is not there yet would be our own empty database.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error = "cannot open " + file.string() + ": " + sqlite3_errmsg(db_);
    release();
    return false;
  }
  // The game holds the file only for the milliseconds of a write; between commands it holds nothing.
  sqlite3_busy_timeout(db_, 1000);
  const char* sql = kind == Kind::Writing ? "BEGIN EXCLUSIVE"
                                          : "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM prefs;";
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    error = "cannot lock " + file.string() + ": " + (message ? message : sqlite3_errmsg(db_));
    sqlite3_free(message);
    release();
    return false;
  }
  return true;
}

void StoreLock::release() {
  // Closing rolls back the open transaction and drops the exclusive mode's lock with the connection.
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace mervalo::tools

// Another program's hold on the game's save file, as the trials take it: a connection of our own that
// keeps `prefs.db` locked until it is released, so the game's writes wait in memory meanwhile.
#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace mervalo::tools {

class StoreLock {
 public:
  enum class Kind {
    // A write transaction (`BEGIN EXCLUSIVE`): the game reads its record but cannot write.
    Writing,
    // `PRAGMA locking_mode=EXCLUSIVE` and a read: the game cannot even read its record at start.
    WholeFile,
  };

  StoreLock() = default;
  ~StoreLock() { release(); }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // False, with `error` saying why, when the lock could not be had within a second.
  bool take(const std::filesystem::path& file, Kind kind, std::string& error);
  // Closes the connection, which lets the lock go; nothing of ours was written.
  void release();
  bool held() const { return db_ != nullptr; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace mervalo::tools

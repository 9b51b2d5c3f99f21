// The preference store on disk: one SQLite table, every write durable before it returns, every read from
// memory. A damaged file is moved aside rather than overwritten; a store that cannot write keeps going in
// memory so a run never stops over its save file. A file another program holds locked is retried: changes
// wait in memory and go to disk with the next write that gets through.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mervalo {

struct SqlitePrefsOptions {
  // Unix seconds; only used to name a damaged file that is moved aside.
  std::function<std::time_t()> now = nullptr;
  // How long one write waits for another program's lock. Another connection's write or checkpoint takes
  // milliseconds, so a second rides out any ordinary overlap, and a longer freeze of the UI thread would
  // read as a hang; giving up loses nothing, the change waits for the next write.
  std::chrono::milliseconds busyWait{1000};
};

class SqlitePrefsStore final : public PrefsStore {
 public:
  using WallClock = std::function<std::time_t()>;

  // Opens (or creates) `dir/prefs.db`, creating the folder. Never fails: problems are logged and the store
  // falls back to memory.
  static std::unique_ptr<SqlitePrefsStore> open(const std::filesystem::path& dir, LogSink& log,
                                                SqlitePrefsOptions options = {});
  // Makes a last try at changes still waiting on a lock.
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  bool hasKey(std::string_view key) const override { return cache_.hasKey(key); }
  int getInt(std::string_view key, int fallback = 0) const override { return cache_.getInt(key, fallback); }
  float getFloat(std::string_view key, float fallback = 0.0f) const override {
    return cache_.getFloat(key, fallback);
  }
  std::string getString(std::string_view key, std::string_view fallback = {}) const override {
    return cache_.getString(key, fallback);
  }
  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  void setMany(std::span<const PrefEntry> entries) override;
  void deleteAll() override;
  std::map<std::string, PrefValue, std::less<>> snapshot() const override { return cache_.snapshot(); }

  // False when this run's changes stay in memory (the file could not be opened or a write failed).
  bool persistent() const { return db_ != nullptr; }
  // False while changes wait in memory for another program to release the file.
  bool caughtUp() const { return unwritten_.empty() && !eraseUnwritten_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  enum class Attach { Ok, Damaged, CannotWrite };

  SqlitePrefsStore(std::filesystem::path file, LogSink& log, std::chrono::milliseconds busyWait);
  Attach inspect();
  Attach readOnly(bool immutable);
  Attach checkSchema(bool& hasTable);
  Attach loadRows();
  Attach attachForWriting();
  Attach fail(int rc);
  bool moveAside(const WallClock& now);
  void remember(std::string_view key, const PrefValue& value);
  void flush();
  int upsert(std::string_view key, const PrefValue& value);
  void stopWriting(const std::string& why);
  void closeDb();

  std::filesystem::path file_;
  LogSink& log_;
  MemoryPrefsStore cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  int busyMillis_;
  // Changes not yet on disk, newest value per key; after an erase-all that is not on disk either, the file
  // must be emptied first. Written all at once, so the file always holds what memory held at some moment.
  std::map<std::string, PrefValue, std::less<>> unwritten_;
  bool eraseUnwritten_ = false;
  bool busy_ = false;  // within a run of writes refused for a lock: logged once at its start
  std::string lastError_;
  bool loggedWriteFailure_ = false;
};

}  // namespace mervalo

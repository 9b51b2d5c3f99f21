// The preference store on disk: one SQLite table, every write durable before it returns, every read from
// memory. A damaged file is moved aside rather than overwritten; a store that cannot write keeps going in
// memory so a run never stops over its save file.
#pragma once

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

class SqlitePrefsStore final : public PrefsStore {
 public:
  // Unix seconds; only used to name a damaged file that is moved aside.
  using WallClock = std::function<std::time_t()>;

  // Opens (or creates) `dir/prefs.db`, creating the folder. Never fails: problems are logged and the store
  // falls back to memory.
  static std::unique_ptr<SqlitePrefsStore> open(const std::filesystem::path& dir, LogSink& log,
                                                WallClock now = {});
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
  const std::filesystem::path& file() const { return file_; }

 private:
  enum class Attach { Ok, Damaged, CannotWrite };

  SqlitePrefsStore(std::filesystem::path file, LogSink& log);
  Attach inspect();
  Attach readOnly(bool immutable);
  Attach checkSchema(bool& hasTable);
  Attach loadRows();
  Attach attachForWriting();
  Attach fail(int rc);
  bool moveAside(const WallClock& now);
  void write(std::span<const PrefEntry> entries);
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
  std::string lastError_;
  bool loggedWriteFailure_ = false;
};

}  // namespace mervalo

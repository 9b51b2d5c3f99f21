// The preference store on disk: one SQLite table, every write durable before it returns, every read from
// memory. A run never stops over its save file, and never loses the stored record:
// - A file another program holds locked is a passing state. Changes wait in memory and `retry()` (once a
//   frame) writes them once the lock is gone; a write never holds the frame on the lock for more than
//   `busyWait`.
// - A file locked at start cannot be read yet: the store waits to read it (`ready()` false), since writing
//   this run's values over a record it never saw would clobber that record. `retry()` reads it once it is
//   free; after `readWait` the run goes on in memory and the file is left as it is.
// - A damaged file (not ours, failing integrity_check, or one SQLite reads but refuses to write) is moved
//   aside untouched; what could be read of it goes into a fresh file in one transaction.
// - A place that cannot be written (no permission, a read-only folder) or a write that really fails (a full
//   disk) keeps the rest of the run in memory, logged once.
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
  // How long a write (or a try of `retry`) waits for another program's lock. Another connection's write or
  // checkpoint usually takes milliseconds; what outlasts this waits in memory for the next try, so the
  // frame never stalls on the lock.
  std::chrono::milliseconds busyWait{5};
  // The last try, as the store closes: the game is quitting, so it may wait longer.
  std::chrono::milliseconds closeWait{1000};
  // How often `retry` tries again while something waits.
  std::chrono::milliseconds retryEvery{200};
  // How long a record locked at start is waited for. The loading screen waits with it, so this is the
  // longest a locked file can hold up the start; past it the run goes on from memory, the file is left
  // untouched for a later run, and the log says so.
  std::chrono::milliseconds readWait{10000};
  // The store's own monotonic clock for the tries (real time, as another program's lock is); tests move it.
  std::function<std::chrono::steady_clock::time_point()> steadyNow = nullptr;
  // The record is read at open, but the file is opened for writing (made, on a first start) only with the
  // first change, which is still on disk before its call returns: the game's loading screen shows its first
  // frame without waiting for SQLite, and a run that changes nothing writes nothing. Until that change,
  // `persistent()` cannot know whether the place can be written.
  bool writeFromFirstChange = false;
};

class SqlitePrefsStore final : public PrefsStore {
 public:
  using WallClock = std::function<std::time_t()>;
  using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

  // Opens (or creates) `dir/prefs.db`, creating the folder. Never fails and never waits long: problems are
  // logged and the store falls back to memory; a locked file is waited for through `retry`.
  static std::unique_ptr<SqlitePrefsStore> open(const std::filesystem::path& dir, LogSink& log,
                                                SqlitePrefsOptions options = {});
  // Makes a last try, for up to `closeWait`, at changes still waiting on a lock.
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  bool hasKey(std::string_view key) const override { return cache_.hasKey(key); }
  std::optional<PrefValue> get(std::string_view key) const override { return cache_.get(key); }
  int getInt(std::string_view key, int fallback = 0) const override { return cache_.getInt(key, fallback); }
  float getFloat(std::string_view key, float fallback = 0.0f) const override {
    return cache_.getFloat(key, fallback);
  }
  std::string getString(std::string_view key, std::string_view fallback = {}) const override {
    return cache_.getString(key, fallback);
  }
  // Changes made before the record is read (`ready()` false) land over it once it is, as if made after.
  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  void setMany(std::span<const PrefEntry> entries) override;
  void deleteAll() override;
  std::map<std::string, PrefValue, std::less<>> snapshot() const override { return cache_.snapshot(); }

  bool ready() const override { return state_ != State::Reading; }
  void retry() override;

  // False when this run's changes stay in memory (the file cannot be written, a write failed, or it stayed
  // locked past `readWait`); true while it only waits for a lock.
  bool persistent() const { return state_ != State::MemoryOnly; }
  // False while changes wait in memory for another program to release the file.
  bool caughtUp() const { return unwritten_.empty() && !eraseUnwritten_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  enum class State {
    Reading,     // the file is there but locked: its record is not known, so nothing may be written
    Attaching,   // the record is read; the file is locked against opening it for writing
    Writing,     // open for writing; changes go to disk as they come
    MemoryOnly,  // nothing more reaches the file in this run
  };
  enum class Attach { Ok, Busy, CannotWrite };

  SqlitePrefsStore(std::filesystem::path file, LogSink& log, SqlitePrefsOptions options);
  void tryOpen();
  void readFile();
  Attach attachForWriting();
  Attach fail(int rc);
  bool moveAside(const std::string& why, std::size_t kept);
  bool replaceDamaged(const std::string& why);
  void giveUpReading();
  void remember(std::string_view key, const PrefValue& value);
  void flush();
  bool refusedByTheFile(int rc) const;
  void startAfresh(const std::string& why);
  int upsert(std::string_view key, const PrefValue& value);
  void lockedOut(const std::string& why, const char* meanwhile);
  void freed(const std::string& what);
  std::chrono::steady_clock::time_point steadyNow() const;
  void stopWriting(const std::string& why);
  void playFromMemory();
  void closeDb();

  std::filesystem::path file_;
  LogSink& log_;
  WallClock wallNow_;
  SteadyClock clock_;
  std::chrono::milliseconds wait_;
  std::chrono::milliseconds closeWait_;
  std::chrono::milliseconds retryEvery_;
  std::chrono::milliseconds readWait_;
  State state_ = State::Reading;
  bool writeFromFirstChange_;
  bool attachTried_ = false;  // with writeFromFirstChange: a change has asked for the file
  std::chrono::steady_clock::time_point openedAt_{};
  std::chrono::steady_clock::time_point nextTry_{};
  MemoryPrefsStore cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  // Changes not yet on disk, newest value per key; after an erase-all that is not on disk either, the file
  // must be emptied first. Written all at once, so the file always holds what memory held at some moment.
  std::map<std::string, PrefValue, std::less<>> unwritten_;
  bool eraseUnwritten_ = false;
  bool busy_ = false;  // within a spell of tries refused for a lock: logged once at its start and end
  std::string lastError_;
  bool loggedWriteFailure_ = false;
  bool startedAfresh_ = false;
};

}  // namespace mervalo

#include "platform/sqlite/sqlite_prefs_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <vector>

#include "platform/sqlite/prefs_file_read.h"
#include "platform/sqlite/prefs_table.h"

namespace mervalo {
namespace {

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// IMMEDIATE takes the write lock up front, so a batch never fails half way for want of it.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
constexpr const char* kWaitForWrite = "changes wait in memory and are written once it is free";

// Steps a statement that answers no rows and makes it ready for the next use.
int stepOnce(sqlite3_stmt* st) {
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc;
}

std::string stampOf(std::time_t t) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
  return buf;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
  auto out = p;
  // += appends to the file name without a separator, so prefs.db becomes prefs.db-wal, the name
  // SQLite gives its journal.
  out += suffix;
  return out;
}

std::string spanText(std::chrono::milliseconds span) {
  if (span.count() % 1000 == 0) return std::to_string(span.count() / 1000) + " s";
  return std::to_string(span.count()) + " ms";
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, LogSink& log, SqlitePrefsOptions options)
    : file_(std::move(file)),
      log_(log),
      wallNow_(std::move(options.now)),
      clock_(std::move(options.steadyNow)),
      wait_(options.busyWait),
      closeWait_(options.closeWait),
      retryEvery_(options.retryEvery),
      readWait_(options.readWait),
      writeFromFirstChange_(options.writeFromFirstChange) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  // The game is quitting: the last try may wait longer for another program's lock.
  wait_ = closeWait_;
  if (db_) sqlite3_busy_timeout(db_, static_cast<int>(wait_.count()));
  if ((state_ == State::Reading || state_ == State::Attaching) && !caughtUp()) tryOpen();
  flush();
  if (state_ != State::MemoryOnly && !caughtUp()) {
    log_.write("Prefs: " + file_.string() + " is still locked by another program; " +
               std::to_string(unwritten_.size()) + " changes" + (eraseUnwritten_ ? " and an erase-all" : "") +
               " of this run are not on disk");
  }
  closeDb();
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::open(const std::filesystem::path& dir, LogSink& log,
                                                         SqlitePrefsOptions options) {
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(dir / "prefs.db", log, std::move(options)));
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    store->stopWriting("cannot create the folder " + dir.string() + ": " + ec.message());
    return store;
  }
  store->openedAt_ = store->steadyNow();
  store->tryOpen();
  return store;
}

// Read and check before anything writes: a damaged file must leave exactly as it was found, and a record
// nobody has read must not be written over.
void SqlitePrefsStore::tryOpen() {
  if (state_ == State::Reading) readFile();
  if (state_ != State::Attaching) return;
  if (writeFromFirstChange_ && caughtUp()) return;  // nothing to write yet
  attachTried_ = true;
  const Attach attached = attachForWriting();
  if (attached == Attach::Busy) {
    closeDb();
    lockedOut(lastError_, kWaitForWrite);
    return;
  }
  if (attached != Attach::Ok) {
    const std::string why = lastError_;
    stopWriting("cannot write " + file_.string() + ": " + why);
    return;
  }
  state_ = State::Writing;
  flush();
  if (caughtUp()) freed("it can be written");
}

void SqlitePrefsStore::readFile() {
  using Verdict = PrefsFileRead::Verdict;
  PrefsFileRead found = readPrefsFile(file_, wait_);
  if (found.verdict == Verdict::Locked) {
    lockedOut(found.why, "its record is read once it is free, and nothing is written before");
    return;
  }
  if (found.verdict == Verdict::CannotRead) {
    stopWriting("cannot read " + file_.string() + ": " + found.why);
    return;
  }
  // Rows we never write are left in the file untouched; the key reads as absent.
  if (found.skipped > 0)
    log_.write("Prefs: skipped " + std::to_string(found.skipped) + " rows of unknown form");

  // Changes made before the read land over the record, as if they were made after it.
  MemoryPrefsStore record = std::move(found.values);
  if (eraseUnwritten_) record.deleteAll();
  std::vector<PrefEntry> changes;
  for (const auto& [key, value] : unwritten_) changes.push_back({key, value});
  record.setMany(changes);
  cache_ = std::move(record);
  freed("its record is read");
  state_ = State::Attaching;

  if (found.verdict == Verdict::Damaged) replaceDamaged(found.why);
}

SqlitePrefsStore::Attach SqlitePrefsStore::fail(int rc) {
  lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  return sql::isBusy(rc) ? Attach::Busy : Attach::CannotWrite;
}

SqlitePrefsStore::Attach SqlitePrefsStore::attachForWriting() {
  const int rc =
      sqlite3_open_v2(file_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(wait_.count()));
  if (sqlite3_db_readonly(db_, "main") == 1) {
    lastError_ = "the file is read-only";
    return Attach::CannotWrite;
  }
  std::string answer;
  if (const int r = sql::singleText(db_, "PRAGMA journal_mode=WAL", answer); r != SQLITE_OK) return fail(r);
  if (sql::lowered(answer) != "wal") {
    lastError_ = "journal mode stays " + answer;
    return Attach::CannotWrite;
  }
  if (const int r = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); r != SQLITE_OK) {
    return fail(r);
  }
  if (const int r = sqlite3_exec(db_, sql::kCreateTable, nullptr, nullptr, nullptr); r != SQLITE_OK)
    return fail(r);
  const std::pair<const char*, sqlite3_stmt**> statements[] = {{kUpsert, &upsert_},
                                                               {kDeleteAll, &clear_},
                                                               {kBegin, &begin_},
                                                               {kCommit, &commit_},
                                                               {kRollback, &rollback_}};
  for (const auto& [text, stmt] : statements) {
    if (const int r = sqlite3_prepare_v3(db_, text, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        r != SQLITE_OK) {
      return fail(r);
    }
  }
  return Attach::Ok;
}

bool SqlitePrefsStore::moveAside(const std::string& why, std::size_t kept) {
  const std::string stamp = stampOf(wallNow_ ? wallNow_() : std::time(nullptr));
  std::filesystem::path target = withSuffix(file_, ".corrupt-" + stamp);
  std::error_code ec;
  for (int n = 1;
       std::filesystem::exists(target, ec) || std::filesystem::exists(withSuffix(target, "-wal"), ec); ++n) {
    if (n > 99) return false;
    target = withSuffix(file_, ".corrupt-" + stamp + "-" + std::to_string(n));
  }
  std::filesystem::rename(file_, target, ec);
  if (ec) {
    log_.write("Prefs: " + file_.string() + " is damaged (" + why +
               ") and cannot be moved aside: " + ec.message());
    return false;
  }
  // The journal files go with it: a stale -wal beside a fresh file would be replayed into it.
  for (const char* suffix : {"-wal", "-shm"}) {
    const auto from = withSuffix(file_, suffix);
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, withSuffix(target, suffix), ec);
    if (ec) {
      log_.write("Prefs: cannot move " + from.string() + " aside: " + ec.message());
      return false;
    }
  }
  log_.write("Prefs: " + file_.string() + " is damaged (" + why + "); moved aside to " + target.string() +
             " and started afresh" +
             (kept > 0 ? " with the " + std::to_string(kept) + " values that could be read" : ""));
  return true;
}

void SqlitePrefsStore::retry() {
  const bool waiting =
      state_ == State::Reading || state_ == State::Attaching || (state_ == State::Writing && !caughtUp());
  if (!waiting) return;
  const auto now = steadyNow();
  if (now < nextTry_) return;
  if (state_ == State::Writing) {
    flush();
  } else {
    tryOpen();
  }
  if (state_ == State::Reading && now - openedAt_ >= readWait_) giveUpReading();
}

// A record that cannot be read cannot be kept safe from this run's writes: the file stays as it is, for a
// later run to read, and this one plays from memory.
void SqlitePrefsStore::giveUpReading() {
  playFromMemory();
  loggedWriteFailure_ = true;
  log_.write("Prefs: " + file_.string() + " stayed locked by another program for " + spanText(readWait_) +
             "; its record is not read, the file is left as it is, and this run keeps its changes in "
             "memory only");
}

void SqlitePrefsStore::setInt(std::string_view key, int value) {
  cache_.setInt(key, value);
  remember(key, value);
  flush();
}

void SqlitePrefsStore::setFloat(std::string_view key, float value) {
  cache_.setFloat(key, value);
  remember(key, value);
  flush();
}

void SqlitePrefsStore::setString(std::string_view key, std::string_view value) {
  cache_.setString(key, value);
  remember(key, std::string(value));
  flush();
}

void SqlitePrefsStore::setMany(std::span<const PrefEntry> entries) {
  cache_.setMany(entries);
  // One flush after all entries puts the batch in one transaction; a key that occurs twice keeps
  // its later value in unwritten_.
  for (const auto& e : entries) remember(e.key, e.value);
  flush();
}

void SqlitePrefsStore::deleteAll() {
  cache_.deleteAll();
  if (state_ == State::MemoryOnly) return;
  unwritten_.clear();
  eraseUnwritten_ = true;
  flush();
}

void SqlitePrefsStore::remember(std::string_view key, const PrefValue& value) {
  if (state_ == State::MemoryOnly) return;
  auto it = unwritten_.find(key);
  if (it == unwritten_.end()) {
    unwritten_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

// Everything not yet on disk goes in one transaction, so a batch that once waited still lands whole.
void SqlitePrefsStore::flush() {
  // The first change opens the file; one that meets a lock waits for `retry` as any other.
  if (state_ == State::Attaching && writeFromFirstChange_ && !attachTried_ && !caughtUp()) {
    tryOpen();
    return;
  }
  if (state_ != State::Writing || caughtUp()) return;
  int rc = stepOnce(begin_);
  if (rc == SQLITE_DONE && eraseUnwritten_) rc = stepOnce(clear_);
  for (auto it = unwritten_.begin(); rc == SQLITE_DONE && it != unwritten_.end(); ++it) {
    rc = upsert(it->first, it->second);
  }
  if (rc == SQLITE_DONE) rc = stepOnce(commit_);
  if (rc == SQLITE_DONE) {
    const std::size_t waited = unwritten_.size();
    unwritten_.clear();
    eraseUnwritten_ = false;
    freed(std::to_string(waited) + " waiting changes are on disk");
    return;
  }
  const std::string why = sqlite3_errmsg(db_);
  // Some errors end the transaction themselves; whatever is left open must not reach the file.
  if (!sqlite3_get_autocommit(db_) && stepOnce(rollback_) != SQLITE_DONE) {
    stopWriting("writing " + file_.string() + " failed: " + why + ", and so did taking it back");
    return;
  }
  if (sql::isBusy(rc)) {
    lockedOut(why, kWaitForWrite);
    return;
  }
  if (refusedByTheFile(rc) && !startedAfresh_) {
    startAfresh("it refuses writes (" + why + ") although the file and its folder can be written");
    return;
  }
  stopWriting("writing " + file_.string() + " failed: " + why);
}

// SQLite takes a file whose header it cannot write for a read-only one. Where we may write both the file
// and its folder, that is the file's own damage, not the place's.
bool SqlitePrefsStore::refusedByTheFile(int rc) const {
  if ((rc & 0xff) != SQLITE_READONLY) return false;
  return access(file_.c_str(), W_OK) == 0 && access(file_.parent_path().c_str(), W_OK) == 0;
}

// A file that went bad while open: what memory holds (the record read at start and every change since)
// goes into a fresh one. Once a run at most, so a fault of the fresh file cannot loop.
void SqlitePrefsStore::startAfresh(const std::string& why) {
  startedAfresh_ = true;
  closeDb();
  if (!replaceDamaged(why)) return;
  state_ = State::Attaching;
  tryOpen();
}

// The damaged file moves aside and the fresh one gets everything memory holds, in one transaction. False
// when it cannot be moved: then nothing more is written in this run.
bool SqlitePrefsStore::replaceDamaged(const std::string& why) {
  if (!moveAside(why, cache_.snapshot().size())) {
    stopWriting("the damaged file is left in place");
    return false;
  }
  unwritten_ = cache_.snapshot();
  eraseUnwritten_ = false;
  return true;
}

int SqlitePrefsStore::upsert(std::string_view key, const PrefValue& value) {
  sqlite3_stmt* st = upsert_;
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(st, 2, sql::kKindInt);
    sqlite3_bind_int(st, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(st, 2, sql::kKindFloat);
    sqlite3_bind_double(st, 3, *f);
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(st, 2, sql::kKindString);
    sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  const int rc = stepOnce(st);
  sqlite3_clear_bindings(st);
  return rc;
}

// One line at the start of a spell of refusals, one at its end (`freed`); the next try waits its turn.
void SqlitePrefsStore::lockedOut(const std::string& why, const char* meanwhile) {
  if (!busy_) {
    busy_ = true;
    log_.write("Prefs: " + file_.string() + " is locked by another program (" + why + "); " + meanwhile);
  }
  nextTry_ = steadyNow() + retryEvery_;
}

void SqlitePrefsStore::freed(const std::string& what) {
  if (!busy_) return;
  busy_ = false;
  log_.write("Prefs: " + file_.string() + " is free again; " + what);
}

std::chrono::steady_clock::time_point SqlitePrefsStore::steadyNow() const {
  return clock_ ? clock_() : std::chrono::steady_clock::now();
}

// After one failed write nothing more goes to disk, so the file keeps a consistent earlier record instead of
// a mix of old and new keys.
void SqlitePrefsStore::stopWriting(const std::string& why) {
  playFromMemory();
  if (loggedWriteFailure_) return;
  loggedWriteFailure_ = true;
  log_.write("Prefs: " + why + "; this run keeps its changes in memory only");
}

// Nothing more reaches the file in this run: it is closed, and nothing waits to be written to it.
void SqlitePrefsStore::playFromMemory() {
  closeDb();
  state_ = State::MemoryOnly;
  unwritten_.clear();
  eraseUnwritten_ = false;
  busy_ = false;
}

void SqlitePrefsStore::closeDb() {
  // Finalizing null does nothing, so this works after a partly failed attach and when called
  // twice. Statements go first: sqlite3_close_v2 keeps a connection, and its file, open until its
  // last statement is finalized.
  for (sqlite3_stmt** st : {&upsert_, &clear_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace mervalo

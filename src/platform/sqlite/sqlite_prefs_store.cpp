/*
 * Keeps preferences in memory and mirrors them into a SQLite file. open reads and checks the file
 * through a read-only connection, fills cache_, closes it and then attaches a second connection
 * for writing; a damaged file is moved aside in between. Each setter changes cache_ first, notes
 * the change in unwritten_ and calls flush, which writes all that waits in one transaction. A lock
 * held elsewhere leaves the changes waiting for the next flush, while other write errors end in
 * stopWriting. From then on db_ is null, and that alone marks a run that lives in memory.
 */
#include "platform/sqlite/sqlite_prefs_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace mervalo {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// IMMEDIATE takes the write lock up front, so a batch never fails half way for want of it.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
constexpr const char* kFindTable =
    "SELECT count(*), sum(name = 'prefs' AND type = 'table') FROM sqlite_schema";
constexpr const char* kTableInfo = "PRAGMA table_info(prefs)";

// These numbers are stored in the kind column, so changing one would make existing rows read as
// another type or be skipped.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// Another connection holds the lock: worth trying again, unlike a full disk or an I/O error.
bool isBusy(int rc) {
  // Extended result codes are on, and their low byte is the primary code: SQLITE_BUSY_SNAPSHOT,
  // 517, gives 517 & 255 = 5, which is SQLITE_BUSY.
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Owns one prepared statement for the length of a scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int prepared() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }
  std::string text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length is asked for after the text, so it counts the UTF-8 bytes just returned, and a
    // value with zero bytes inside is kept whole. SQL NULL becomes an empty string.
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
  }

 private:
  // Must stay declared before rc_: members are initialized in this order, and the null here would
  // otherwise overwrite the handle that initializing rc_ stores.
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

// Steps a statement that answers no rows and makes it ready for the next use.
int stepOnce(sqlite3_stmt* st) {
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc;
}

// Runs a statement that answers with one text row (the pragmas); empty text on no row.
int singleText(sqlite3* db, const char* sql, std::string& out) {
  Statement st(db, sql);
  if (st.prepared() != SQLITE_OK) return st.prepared();
  const int rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) {
    out = st.text(0);
    return SQLITE_OK;
  }
  out.clear();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string lowered(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Percent-encodes a file path for a "file:" URI.
std::string uriPath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      // A '?' or '#' left as it is would end the path in the URI. A space becomes %20; the four
      // bytes hold '%', two digits and the terminating zero.
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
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

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, LogSink& log,
                                   std::chrono::milliseconds busyWait)
    : file_(std::move(file)), log_(log), busyMillis_(static_cast<int>(busyWait.count())) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  // A last try for changes that still wait on a lock. After a failure that stopped writing, db_ is
  // null and the reason is already logged.
  flush();
  if (db_ && !caughtUp()) {
    log_.write("Prefs: " + file_.string() + " is still locked by another program; " +
               std::to_string(unwritten_.size()) + " changes" + (eraseUnwritten_ ? " and an erase-all" : "") +
               " of this run are not on disk");
  }
  closeDb();
}

// Returns a store in every case; when the file cannot be used, the store works from memory and the
// log says why.
std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::open(const std::filesystem::path& dir, LogSink& log,
                                                         SqlitePrefsOptions options) {
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(dir / "prefs.db", log, options.busyWait));
  const WallClock& now = options.now;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    store->stopWriting("cannot create the folder " + dir.string() + ": " + ec.message());
    return store;
  }

  // Read and check before anything writes: a damaged file must leave exactly as it was found.
  Attach found = store->inspect();
  if (found == Attach::CannotWrite) {
    store->stopWriting("cannot read " + store->file_.string() + ": " + store->lastError_);
    return store;
  }
  if (found == Attach::Damaged && !store->moveAside(now)) {
    store->stopWriting("the damaged file is left in place");
    return store;
  }
  // On failure the values read by inspect stay in cache_, so the run still starts from the saved
  // preferences.
  if (store->attachForWriting() != Attach::Ok) {
    const std::string why = store->lastError_;
    store->stopWriting("cannot write " + store->file_.string() + ": " + why);
  }
  return store;
}

SqlitePrefsStore::Attach SqlitePrefsStore::fail(int rc) {
  lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (isDamage(rc)) return Attach::Damaged;
  return Attach::CannotWrite;
}

// Answers Ok with an empty cache when there is no file or an empty one, since attachForWriting can
// create the table in either case. Otherwise the header is checked first, then the content through
// SQLite.
SqlitePrefsStore::Attach SqlitePrefsStore::inspect() {
  std::error_code ec;
  const auto status = std::filesystem::status(file_, ec);
  if (!std::filesystem::exists(status)) return Attach::Ok;
  if (!std::filesystem::is_regular_file(status)) {
    lastError_ = "it is not a file";
    return Attach::CannotWrite;
  }
  const auto size = std::filesystem::file_size(file_, ec);
  if (ec) {
    lastError_ = ec.message();
    return Attach::CannotWrite;
  }
  if (size == 0) return Attach::Ok;  // SQLite's own empty database
  {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
      lastError_ = "it cannot be opened";
      return Attach::CannotWrite;
    }
    char header[16] = {};
    in.read(header, sizeof header);
    // The literal's terminating zero is the sixteenth byte, and the file format has it too, so all
    // 16 are compared. A file too short for the header counts as damaged as well.
    if (in.gcount() != sizeof header || std::memcmp(header, "SQLite format 3", sizeof header) != 0) {
      lastError_ = "not a database";
      return Attach::Damaged;
    }
  }
  Attach result = readOnly(false);
  if (result == Attach::CannotWrite) {
    // A WAL file in a folder we cannot write needs its shared-memory file; read it as a frozen snapshot.
    closeDb();
    result = readOnly(true);
  }
  // Closed before the answer goes back, since open may rename the file next and attachForWriting
  // stores a new handle in db_.
  closeDb();
  if (result != Attach::Ok) cache_.deleteAll();
  return result;
}

SqlitePrefsStore::Attach SqlitePrefsStore::readOnly(bool immutable) {
  cache_.deleteAll();
  int flags = SQLITE_OPEN_READONLY;
  std::string name = file_.string();
  if (immutable) {
    flags |= SQLITE_OPEN_URI;
    name = "file:" + uriPath(name) + "?immutable=1";
  }
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyMillis_);
  std::string answer;
  if (const int r = singleText(db_, "PRAGMA quick_check", answer); r != SQLITE_OK) return fail(r);
  if (answer != "ok") {
    lastError_ = "quick_check: " + answer;
    return Attach::Damaged;
  }
  bool hasTable = false;
  if (const Attach a = checkSchema(hasTable); a != Attach::Ok) return a;
  return hasTable ? loadRows() : Attach::Ok;
}

SqlitePrefsStore::Attach SqlitePrefsStore::attachForWriting() {
  const int rc =
      sqlite3_open_v2(file_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyMillis_);
  // SQLite may open a write-protected file read-only and still report success, so the mode
  // actually granted is asked for.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    lastError_ = "the file is read-only";
    return Attach::CannotWrite;
  }
  std::string answer;
  if (const int r = singleText(db_, "PRAGMA journal_mode=WAL", answer); r != SQLITE_OK) return fail(r);
  if (lowered(answer) != "wal") {
    lastError_ = "journal mode stays " + answer;
    return Attach::CannotWrite;
  }
  if (const int r = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); r != SQLITE_OK) {
    return fail(r);
  }
  if (const int r = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr); r != SQLITE_OK)
    return fail(r);
  // Prepared after the table exists, because preparing kUpsert looks it up. If one fails, closeDb
  // finalizes the ones before it, by way of stopWriting.
  const std::pair<const char*, sqlite3_stmt**> statements[] = {{kUpsert, &upsert_},
                                                               {kDeleteAll, &clear_},
                                                               {kBegin, &begin_},
                                                               {kCommit, &commit_},
                                                               {kRollback, &rollback_}};
  for (const auto& [sql, stmt] : statements) {
    if (const int r = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        r != SQLITE_OK) {
      return fail(r);
    }
  }
  return Attach::Ok;
}

SqlitePrefsStore::Attach SqlitePrefsStore::checkSchema(bool& hasTable) {
  Statement find(db_, kFindTable);
  if (find.prepared() != SQLITE_OK) return fail(find.prepared());
  const int rc = sqlite3_step(find.get());
  if (rc != SQLITE_ROW) return fail(rc);
  const int objects = sqlite3_column_int(find.get(), 0);
  // sum() over an empty schema is NULL, which sqlite3_column_int reads as 0, so a new database
  // counts as having no table.
  hasTable = sqlite3_column_int(find.get(), 1) > 0;
  if (!hasTable) {
    // Someone else's database: not ours to add to.
    if (objects == 0) return Attach::Ok;
    // Reported as Damaged so that open moves the file aside rather than writing into it.
    lastError_ = "it holds other tables and no prefs table";
    return Attach::Damaged;
  }

  Statement info(db_, kTableInfo);
  if (info.prepared() != SQLITE_OK) return fail(info.prepared());
  struct Column {
    const char* name;
    const char* type;
    bool notNull;
    int pk;
  };
  // What kCreateTable yields in table_info, where fields 1, 2, 3 and 5 are name, type, not-null
  // and primary key position. A text primary key is not reported as not-null, and value has no
  // declared type, hence the empty string.
  constexpr Column kExpected[] = {
      {"key", "text", false, 1}, {"kind", "integer", true, 0}, {"value", "", false, 0}};
  int n = 0;
  int r;
  while ((r = sqlite3_step(info.get())) == SQLITE_ROW) {
    if (n >= 3) break;
    const Column& want = kExpected[n];
    const bool same = lowered(info.text(1)) == want.name && lowered(info.text(2)) == want.type &&
                      (sqlite3_column_int(info.get(), 3) != 0) == want.notNull &&
                      sqlite3_column_int(info.get(), 5) == want.pk;
    if (!same) break;
    ++n;
  }
  if (r != SQLITE_ROW && r != SQLITE_DONE) return fail(r);
  // A break leaves r at SQLITE_ROW, for a differing or a fourth column; SQLITE_DONE with n below 3
  // means columns are missing.
  if (r == SQLITE_ROW || n != 3) {
    lastError_ = "the prefs table has another shape";
    return Attach::Damaged;
  }
  return Attach::Ok;
}

SqlitePrefsStore::Attach SqlitePrefsStore::loadRows() {
  Statement all(db_, kSelectAll);
  if (all.prepared() != SQLITE_OK) return fail(all.prepared());
  int skipped = 0;
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    sqlite3_stmt* st = all.get();
    const std::string key = all.text(0);
    const int kind = sqlite3_column_int(st, 1);
    const int type = sqlite3_column_type(st, 2);
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
      ++skipped;
    } else if (kind == kKindInt && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(st, 2);
      // SQLite integers have 64 bits; 3000000000 would not survive the cast to int, so such a row
      // is skipped, not cut short.
      if (v < INT_MIN || v > INT_MAX) {
        ++skipped;
      } else {
        cache_.setInt(key, static_cast<int>(v));
      }
    } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      cache_.setFloat(key, static_cast<float>(sqlite3_column_double(st, 2)));
    } else if (kind == kKindString && type == SQLITE_TEXT) {
      cache_.setString(key, all.text(2));
    } else {
      ++skipped;
    }
  }
  if (rc != SQLITE_DONE) {
    // A read that broke off half way must not pass for the whole record, so the rows already
    // loaded go too.
    cache_.deleteAll();
    return fail(rc);
  }
  // Rows we never write are left in the file untouched; the key reads as absent.
  if (skipped > 0) log_.write("Prefs: skipped " + std::to_string(skipped) + " rows of unknown form");
  return Attach::Ok;
}

bool SqlitePrefsStore::moveAside(const WallClock& now) {
  const std::string stamp = stampOf(now ? now() : std::time(nullptr));
  std::filesystem::path target = withSuffix(file_, ".corrupt-" + stamp);
  std::error_code ec;
  // The first name has no number, then -1 to -99 are tried. A name also counts as taken if just
  // its -wal exists, because the journal is renamed along with the file.
  for (int n = 1;
       std::filesystem::exists(target, ec) || std::filesystem::exists(withSuffix(target, "-wal"), ec); ++n) {
    if (n > 99) return false;
    target = withSuffix(file_, ".corrupt-" + stamp + "-" + std::to_string(n));
  }
  const std::string why = lastError_;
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
             " and started afresh");
  return true;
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
  if (!db_) return;
  // Waiting changes are older than the erase and would be wiped by it. Set a, erase, then set b,
  // all under a lock: the next flush that gets through deletes all rows and writes b alone.
  unwritten_.clear();
  eraseUnwritten_ = true;
  flush();
}

void SqlitePrefsStore::remember(std::string_view key, const PrefValue& value) {
  if (!db_) return;
  // One value per key waits, the latest: setting 1, 2 and 3 during a lock later writes one row
  // with 3.
  auto it = unwritten_.find(key);
  if (it == unwritten_.end()) {
    unwritten_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

// Everything not yet on disk goes in one transaction, so a batch that once waited still lands whole.
void SqlitePrefsStore::flush() {
  if (!db_ || caughtUp()) return;
  // The wait for another program's lock, up to busyMillis_, happens here. rc carries the first
  // failure past the remaining steps, and the erase runs before the upserts because it would
  // delete them otherwise.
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
    if (busy_) {
      busy_ = false;
      log_.write("Prefs: " + file_.string() + " is free again; " + std::to_string(waited) +
                 " waiting changes are on disk");
    }
    return;
  }
  // Copied now, because the rollback below replaces the connection's message.
  const std::string why = sqlite3_errmsg(db_);
  // Some errors end the transaction themselves; whatever is left open must not reach the file.
  if (!sqlite3_get_autocommit(db_) && stepOnce(rollback_) != SQLITE_DONE) {
    stopWriting("writing " + file_.string() + " failed: " + why + ", and so did taking it back");
    return;
  }
  if (isBusy(rc)) {
    // busy_ gives one log line per lock, not one per setter; unwritten_ and eraseUnwritten_ stay
    // as they are for the next flush.
    if (!busy_) {
      busy_ = true;
      log_.write("Prefs: " + file_.string() + " is locked by another program (" + why +
                 "); changes wait in memory and go with the next write");
    }
    return;
  }
  stopWriting("writing " + file_.string() + " failed: " + why);
}

int SqlitePrefsStore::upsert(std::string_view key, const PrefValue& value) {
  sqlite3_stmt* st = upsert_;
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(st, 2, kKindInt);
    sqlite3_bind_int(st, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(st, 2, kKindFloat);
    // A float widens to double without loss, so the cast in loadRows gives back the same value:
    // 0.1f is read as 0.1f.
    sqlite3_bind_double(st, 3, *f);
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(st, 2, kKindString);
    sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  const int rc = stepOnce(st);
  sqlite3_clear_bindings(st);
  return rc;
}

// After one failed write nothing more goes to disk, so the file keeps a consistent earlier record instead of
// a mix of old and new keys.
void SqlitePrefsStore::stopWriting(const std::string& why) {
  // With db_ null, remember and flush return at once and the setters reach cache_ alone. The
  // waiting changes are dropped, since nothing will write them.
  closeDb();
  unwritten_.clear();
  eraseUnwritten_ = false;
  if (loggedWriteFailure_) return;
  loggedWriteFailure_ = true;
  log_.write("Prefs: " + why + "; this run keeps its changes in memory only");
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

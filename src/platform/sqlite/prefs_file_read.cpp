#include "platform/sqlite/prefs_file_read.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/sqlite/prefs_table.h"

namespace mervalo {
namespace {

using Verdict = PrefsFileRead::Verdict;
using sql::Statement;

// In the table's own order, never through its index: a damaged index can hide rows, and the newest row of
// a key (the highest rowid) must come last to win.
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY rowid";
constexpr const char* kFindTable =
    "SELECT count(*), sum(name = 'prefs' AND type = 'table') FROM sqlite_schema";
constexpr const char* kTableInfo = "PRAGMA table_info(prefs)";
// The whole check: quick_check passes a file whose index has lost rows, and the next change to such a key
// adds a second row. One error is enough to know.
constexpr const char* kCheck = "PRAGMA integrity_check(1)";

constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWriteVersion = 18;  // 1 rollback journal, 2 WAL; above that SQLite opens read-only
constexpr std::size_t kReadVersion = 19;

Verdict verdictOf(int rc) {
  if (sql::isBusy(rc)) return Verdict::Locked;
  if (sql::isDamage(rc)) return Verdict::Damaged;
  return Verdict::CannotRead;
}

// The check's report spans lines; a log line must not.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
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
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// One read-only look at the file through one connection.
class Look {
 public:
  Look(PrefsFileRead& out, int busyMillis) : out_(out), busyMillis_(busyMillis) {}
  ~Look() { sqlite3_close_v2(db_); }
  Look(const Look&) = delete;
  Look& operator=(const Look&) = delete;

  void run(const std::string& file, bool immutable) {
    out_ = PrefsFileRead{};
    int flags = SQLITE_OPEN_READONLY;
    std::string name = file;
    if (immutable) {
      flags |= SQLITE_OPEN_URI;
      name = "file:" + uriPath(name) + "?immutable=1";
    }
    if (const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr); rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyMillis_);
    // One read transaction: the check, the schema and the rows all see the same moment of the file.
    if (const int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return fail(rc);
    std::string answer;
    if (const int rc = sql::singleText(db_, kCheck, answer); rc != SQLITE_OK) return fail(rc);
    const bool damaged = answer != "ok";
    bool hasTable = false;
    if (!checkSchema(hasTable)) return;
    const int rc = hasTable ? loadRows() : SQLITE_DONE;
    // From a damaged file the rows read before a fault are kept: the file itself goes aside untouched.
    if (rc != SQLITE_DONE && !damaged && !sql::isDamage(rc)) return fail(rc);
    if (damaged) {
      out_.verdict = Verdict::Damaged;
      out_.why = "integrity_check: " + oneLine(answer);
    } else if (rc != SQLITE_DONE) {
      out_.verdict = Verdict::Damaged;
      out_.why = sqlite3_errmsg(db_);
    }
  }

 private:
  void fail(int rc) {
    out_.values.deleteAll();
    out_.verdict = verdictOf(rc);
    out_.why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  }

  void refuse(const char* why) {
    out_.values.deleteAll();
    out_.verdict = Verdict::Damaged;
    out_.why = why;
  }

  bool checkSchema(bool& hasTable) {
    Statement find(db_, kFindTable);
    if (find.prepared() != SQLITE_OK) return fail(find.prepared()), false;
    if (const int rc = sqlite3_step(find.get()); rc != SQLITE_ROW) return fail(rc), false;
    const int objects = sqlite3_column_int(find.get(), 0);
    hasTable = sqlite3_column_int(find.get(), 1) > 0;
    if (!hasTable) {
      // Someone else's database: not ours to add to.
      if (objects == 0) return true;
      return refuse("it holds other tables and no prefs table"), false;
    }

    Statement info(db_, kTableInfo);
    if (info.prepared() != SQLITE_OK) return fail(info.prepared()), false;
    struct Column {
      const char* name;
      const char* type;
      bool notNull;
      int pk;
    };
    constexpr Column kExpected[] = {
        {"key", "text", false, 1}, {"kind", "integer", true, 0}, {"value", "", false, 0}};
    int n = 0;
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
      if (n >= 3) break;
      const Column& want = kExpected[n];
      const bool same = sql::lowered(info.text(1)) == want.name && sql::lowered(info.text(2)) == want.type &&
                        (sqlite3_column_int(info.get(), 3) != 0) == want.notNull &&
                        sqlite3_column_int(info.get(), 5) == want.pk;
      if (!same) break;
      ++n;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc), false;
    if (rc == SQLITE_ROW || n != 3) return refuse("the prefs table has another shape"), false;
    return true;
  }

  // Every row it can reach; the step's last result code tells whether that was all of them.
  int loadRows() {
    Statement all(db_, kSelectAll);
    if (all.prepared() != SQLITE_OK) return all.prepared();
    MemoryPrefsStore& values = out_.values;
    int rc;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
      sqlite3_stmt* st = all.get();
      const std::string key = all.text(0);
      const int kind = sqlite3_column_int(st, 1);
      const int type = sqlite3_column_type(st, 2);
      if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
        ++out_.skipped;
      } else if (kind == sql::kKindInt && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(st, 2);
        if (v < INT_MIN || v > INT_MAX) {
          ++out_.skipped;
        } else {
          values.setInt(key, static_cast<int>(v));
        }
      } else if (kind == sql::kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        values.setFloat(key, static_cast<float>(sqlite3_column_double(st, 2)));
      } else if (kind == sql::kKindString && type == SQLITE_TEXT) {
        values.setString(key, all.text(2));
      } else {
        ++out_.skipped;
      }
    }
    return rc;
  }

  PrefsFileRead& out_;
  int busyMillis_;
  sqlite3* db_ = nullptr;
};

}  // namespace

PrefsFileRead readPrefsFile(const std::filesystem::path& file, std::chrono::milliseconds busyWait) {
  PrefsFileRead out;
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return out;
  if (!std::filesystem::is_regular_file(status)) {
    out.verdict = Verdict::CannotRead;
    out.why = "it is not a file";
    return out;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    out.verdict = Verdict::CannotRead;
    out.why = ec.message();
    return out;
  }
  if (size == 0) return out;  // SQLite's own empty database
  unsigned char header[kHeaderSize] = {};
  std::size_t headerBytes = 0;
  {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      out.verdict = Verdict::CannotRead;
      out.why = "it cannot be opened";
      return out;
    }
    in.read(reinterpret_cast<char*>(header), sizeof header);
    headerBytes = static_cast<std::size_t>(in.gcount());
    if (headerBytes < 16 || std::memcmp(header, "SQLite format 3", 16) != 0) {
      out.verdict = Verdict::Damaged;
      out.why = "not a database";
      return out;
    }
  }

  const int busyMillis = static_cast<int>(busyWait.count());
  {
    Look look(out, busyMillis);
    look.run(file.string(), false);
  }
  if (out.verdict == Verdict::CannotRead) {
    // A WAL file in a folder we cannot write needs its shared-memory file; read it as a frozen snapshot.
    Look look(out, busyMillis);
    look.run(file.string(), true);
  }
  // SQLite reads such a file but refuses every write to it, as if the place were read-only: only the header
  // tells the two apart.
  const bool knownVersions = headerBytes > kReadVersion && header[kWriteVersion] >= 1 &&
                             header[kWriteVersion] <= 2 && header[kReadVersion] >= 1 &&
                             header[kReadVersion] <= 2;
  if (out.verdict == Verdict::Read && !knownVersions) {
    out.verdict = Verdict::Damaged;
    out.why = "its header names file format versions " + std::to_string(header[kWriteVersion]) + "/" +
              std::to_string(header[kReadVersion]) + ", which cannot be written";
  }
  return out;
}

}  // namespace mervalo

// The preference table as its reader and writer both know it: its shape, how a value's kind is written,
// and the few pieces of SQLite they share.
#pragma once

#include <sqlite3.h>

#include <string>

namespace mervalo::sql {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";

enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// Another connection holds the lock: worth trying again, unlike a full disk or an I/O error.
inline bool isBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

inline bool isDamage(int rc) {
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
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

// Runs a statement that answers with one text row (the pragmas); empty text on no row.
inline int singleText(sqlite3* db, const char* sql, std::string& out) {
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

inline std::string lowered(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace mervalo::sql

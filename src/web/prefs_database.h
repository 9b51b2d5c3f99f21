// The browser's database as the web store drives it: opened once, its record read once, then one
// transaction per change, each settling later. Implemented over IndexedDB (browser/indexed_db_prefs.h) and
// by a fake in the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "web/prefs_journal.h"

namespace mervalo {

class PrefsDatabase {
 public:
  struct Opened {
    bool ok = false;
    std::string error;  // why there is no database (private mode, refused, not answering)
    PrefsRecord record;
  };
  struct Settled {
    std::uint64_t id = 0;
    bool ok = false;
    std::string error;
  };

  virtual ~PrefsDatabase() = default;
  // Starts opening the database and reading its record; the answer comes through takeOpened.
  virtual void open() = 0;
  // The answer to open, once it has come; nothing before.
  virtual std::optional<Opened> takeOpened() = 0;
  // Begins one transaction that writes the whole change or nothing.
  virtual void write(std::uint64_t id, const PrefsChange& change) = 0;
  // Transactions that have completed or failed since the last call, in the order they settled.
  virtual std::vector<Settled> takeSettled() = 0;
};

}  // namespace mervalo

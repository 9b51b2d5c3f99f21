// Reading the preference store's file without writing to it: what it holds, and whether it can be trusted.
// A damaged file must leave exactly as it was found, so this never opens it for writing.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/services/prefs_store.h"

namespace mervalo {

struct PrefsFileRead {
  enum class Verdict {
    Read,        // the record is in `values` (none when there is no file yet)
    Locked,      // another program holds the file; nothing is known of it yet
    Damaged,     // the file is not a sound store of ours: `values` holds what could still be read
    CannotRead,  // the place itself refuses us (not a file, no permission)
  };
  Verdict verdict = Verdict::Read;
  MemoryPrefsStore values;
  std::string why;  // for the log, when the verdict is not Read
  int skipped = 0;  // rows of a form we never write, read as absent
};

// Checks the whole file (`PRAGMA integrity_check`: a damaged index is found too) and reads every row. From a
// damaged table it keeps the rows it can still reach, the newest row of a key winning (a lost index entry
// lets a change add a second row instead of replacing the first). `busyWait` bounds the wait for a lock.
PrefsFileRead readPrefsFile(const std::filesystem::path& file, std::chrono::milliseconds busyWait);

}  // namespace mervalo

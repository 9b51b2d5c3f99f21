// The record as the page's store hands it over once read: a JSON array of [key, kind, value], kind "i" for
// an int, "f" for a float, "s" for a string. A float that is not finite comes as the text "NaN",
// "Infinity" or "-Infinity", which JSON has no number for. IndexedDB keeps the numbers as doubles, and each
// int and float reads back exactly as it was set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "web/prefs_journal.h"

namespace mervalo {

struct StoredRecord {
  PrefsRecord record;
  std::vector<std::string> skipped;  // entries that are not of the three kinds, each said why
};

// Nothing when the text is not such an array at all.
std::optional<StoredRecord> storedRecordFromJson(std::string_view text);

}  // namespace mervalo

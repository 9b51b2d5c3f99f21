// The verdicts of the trials, apart from the processes they watch, so that planted stores can show each
// one catches what it should: what a command may move, what a kill may leave, what a restart must read.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "saved_record.h"

namespace mervalo::tools {

// Whether a command of this moment of play ("aid", "video", "reward", "play" …) may move gold by `gold` and
// energy by `spirit`; `why` says what it did otherwise.
bool ledgerAllows(const std::string& phase, int gold, int spirit, std::string& why);

// The state the command in flight at the kill reaches without one; nullopt when the replay failed.
using Replay = std::function<std::optional<SavedRecord>()>;

struct StoreVerdict {
  std::vector<std::string> failures;
  bool landed = false;  // the command in flight wrote, and its replay says what it wrote
};

// The store a kill left: it opened on its file, reads cleanly, holds nothing impossible, and every value is
// the acknowledged one or, with a command in flight (`replay` set, run only when a value differs), the one
// that command wrote, landed whole or not at all.
StoreVerdict checkStore(const StoreRead& read, const MoneyTable& table, const SavedRecord& acknowledged,
                        const Replay& replay);

// What the restarted game shows against what its store held before it started.
std::vector<std::string> readBackFailures(const SavedRecord& shown, const SavedRecord& stored);

}  // namespace mervalo::tools

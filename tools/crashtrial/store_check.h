// The verdicts of the trials, apart from the processes they watch, so that planted stores can show each
// one catches what it should: what a command may move, what a kill may leave, what a restart must read.
#pragma once

#include <chrono>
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
  bool landed = false;    // the command in flight wrote, and its replay says what it wrote
  bool heldBack = false;  // the store holds an earlier answer: what came after waited on a lock
};

// The store a kill left: it opened on its file, reads cleanly, holds nothing impossible, and every value is
// the acknowledged one or, with a command in flight (`replay` set, run only when a value differs), the one
// that command wrote, landed whole or not at all. With another program's lock in the run, the store may
// instead hold one of `mayStand` whole: earlier answers the lock kept in memory (see `mayStillStand`).
StoreVerdict checkStore(const StoreRead& read, const MoneyTable& table, const SavedRecord& acknowledged,
                        const Replay& replay, const std::vector<SavedRecord>& mayStand = {});

// An answer of the game and when it came.
struct Answered {
  SavedRecord record;
  std::chrono::steady_clock::time_point at;
};

// How long after another program lets the file go the store must have written what waited for it: it
// tries again every 200 ms, and the game runs frames (where it tries) at least every few tens of ms.
inline constexpr std::chrono::milliseconds kSettle{300};

// While another program held the file, what the game answered stayed in memory; the store wrote all of it,
// in one transaction, once the lock was gone. `answers` runs from the last answer before the lock was
// taken (on disk then) to the last before the kill. The earlier answers the store may still hold in place
// of the last: every one if the lock was still held at the kill or went less than kSettle before it,
// otherwise only those that came less than kSettle before the kill.
std::vector<SavedRecord> mayStillStand(const std::vector<Answered>& answers,
                                       std::optional<std::chrono::steady_clock::time_point> released,
                                       std::chrono::steady_clock::time_point killed);

// What the restarted game shows against what its store held before it started.
std::vector<std::string> readBackFailures(const SavedRecord& shown, const SavedRecord& stored);

}  // namespace mervalo::tools

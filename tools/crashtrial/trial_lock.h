// Another program's lock in one trial: when it is taken and for how long, when the kill may come, and
// which of the game's answers since then the store may still hold instead of the last.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "saved_record.h"
#include "store_check.h"
#include "store_lock.h"

namespace mervalo::tools {

class TrialLock {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Moment {
    Start,  // before the game starts, on the whole file: the game waits to read its record
    Armed,  // once the trial aims at its kill, before the command in flight
    Win,    // before the winning move, so the win's writes meet it
  };
  static const char* nameOf(Moment moment);

  // Held for `span`; the kill comes no sooner than `killAfter` after it is taken.
  TrialLock(Moment moment, std::chrono::milliseconds span, std::chrono::milliseconds killAfter)
      : moment_(moment), span_(span), killAfter_(killAfter) {}

  Moment moment() const { return moment_; }
  bool taken() const { return takenAt_.has_value(); }
  // Takes it now; `onDisk` is the game's last answer, which the store holds at this moment.
  bool take(const std::filesystem::path& file, const SavedRecord& onDisk, std::string& error);
  // An answer of the game since it was taken.
  void answered(const SavedRecord& record);
  // Lets go once its span is over.
  void releaseIfDue();
  // Sleeps for `pace`, letting go on time meanwhile.
  void pause(std::chrono::milliseconds pace);
  // Whether the kill may come now, and whether it is a second past that, when any moment will do.
  bool killDue() const;
  bool killOverdue() const;

  // At the kill: lets go, and says which earlier answers the store may hold in place of the last.
  std::vector<SavedRecord> killed(Clock::time_point at);
  // How the kill fell against it: "held", "just let go" (within kSettle) or "let go".
  const std::string& killedWhile() const { return killedWhile_; }

 private:
  Moment moment_;
  std::chrono::milliseconds span_, killAfter_;
  StoreLock lock_;
  std::optional<Clock::time_point> takenAt_, releasedAt_;
  std::vector<Answered> answers_;
  std::string killedWhile_;
};

}  // namespace mervalo::tools

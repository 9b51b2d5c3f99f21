/*
 * Times another program's lock on the save against the kill. A successful take starts the clock
 * and the answer list, and later answers join it even once the lock is gone. No timer runs here,
 * so the caller must keep calling pause or releaseIfDue; killed then ends the hold and passes the
 * list to mayStillStand.
 */
#include "trial_lock.h"

#include <thread>

namespace mervalo::tools {

const char* TrialLock::nameOf(Moment moment) {
  switch (moment) {
    case Moment::Start:
      return "start";
    case Moment::Armed:
      return "before";
    case Moment::Win:
      return "win";
  }
  return "?";
}

bool TrialLock::take(const std::filesystem::path& file, const SavedRecord& onDisk, std::string& error) {
  const auto kind = moment_ == Moment::Start ? StoreLock::Kind::WholeFile : StoreLock::Kind::Writing;
  if (!lock_.take(file, kind, error)) return false;
  takenAt_ = Clock::now();
  answers_ = {{onDisk, *takenAt_}};
  return true;
}

void TrialLock::answered(const SavedRecord& record) {
  if (taken()) answers_.push_back({record, Clock::now()});
}

void TrialLock::releaseIfDue() {
  if (!lock_.held() || Clock::now() < *takenAt_ + span_) return;
  lock_.release();
  releasedAt_ = Clock::now();
}

void TrialLock::pause(std::chrono::milliseconds pace) {
  const auto until = Clock::now() + pace;
  // Sleeps in two legs when the span ends inside the pause: with 100 ms of span left and a pace of
  // 250, it releases at 100 and sleeps the other 150.
  if (lock_.held() && *takenAt_ + span_ < until) {
    std::this_thread::sleep_until(*takenAt_ + span_);
    releaseIfDue();
  }
  std::this_thread::sleep_until(until);
}

bool TrialLock::killDue() const { return taken() && Clock::now() >= *takenAt_ + killAfter_; }

bool TrialLock::killOverdue() const {
  return taken() && Clock::now() >= *takenAt_ + killAfter_ + std::chrono::seconds(1);
}

std::vector<SavedRecord> TrialLock::killed(Clock::time_point at) {
  if (!taken()) return {};
  const bool held = lock_.held();
  lock_.release();
  killedWhile_ = held ? "held" : at - *releasedAt_ < kSettle ? "just let go" : "let go";
  return mayStillStand(answers_, held ? std::nullopt : releasedAt_, at);
}

}  // namespace mervalo::tools

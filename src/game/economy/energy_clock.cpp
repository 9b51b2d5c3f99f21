#include "game/economy/energy_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/stored_keys.h"

namespace mervalo {
namespace {

// Frames are floats: a countdown this close to zero has run out.
constexpr double kTolerance = 1e-6;

// Replies and stored stamps are outside data: sums and differences saturate instead of overflowing.
std::int64_t plus(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out))
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return out;
}

std::int64_t minus(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_sub_overflow(a, b, &out))
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return out;
}

// A stamp is a server time the record can keep: one worked out near either end of the range (a server at
// 1970 minus the hour run so far, a unit after the year 9999) stays at that end, or the next run would read
// the stored stamp as damaged and lose it.
std::int64_t keepable(std::int64_t stamp) {
  return std::clamp<std::int64_t>(stamp, 0, key::kMaxServerMillis);
}

}  // namespace

EnergyClock::Change EnergyClock::start(int count, std::optional<std::int64_t> stamp,
                                       std::optional<std::int64_t> seen) {
  started_ = true;
  count_ = count;
  stamp_ = stamp;
  stampDecides_ = stamp.has_value();
  left_ = count < kMax ? kUnitSeconds : 0;
  // The stamp is a server time the record saw too; records older than "ServerTimeSeen" have only it.
  std::optional<std::int64_t> latest = seen;
  if (stamp && (!latest || *stamp > *latest)) latest = stamp;
  if (latest) estimate_ = Moment{keepable(*latest), gameTime_, -1};
  if (early_) {
    const Moment reply = *early_;
    early_.reset();
    return take(reply);
  }
  return {};
}

EnergyClock::Change EnergyClock::serverTime(std::int64_t now) {
  const Moment reply{keepable(now), gameTime_, pauses_};
  if (!started_) {
    early_ = reply;
    return {};
  }
  return take(reply);
}

EnergyClock::Change EnergyClock::take(const Moment& reply) {
  const std::int64_t now = keepable(movedOn(reply));
  if (!estimate_ || now >= minus(movedOn(*estimate_), kAgreeMs)) return accept(reply);
  // Behind our time: a clock set back, a stale answer, or the honest one after a time far ahead. It pays
  // nothing and moves no stamp unless another reply of this run, with no pause between, keeps its pace.
  const std::int64_t off = candidate_ ? minus(now, movedOn(*candidate_)) : 0;
  if (candidate_ && candidate_->pauses == reply.pauses && off >= -kAgreeMs && off <= kAgreeMs) {
    if (reply.gameTime - candidate_->gameTime >= kWitnessSeconds) return adopt(reply);
    return {};  // too soon to tell it from a repeated answer: the first one waits on
  }
  candidate_ = reply;
  askAt_.reset();
  if (asks_ < kMaxAsks) askAt_ = gameTime_ + kConfirmSeconds;
  return {};
}

EnergyClock::Change EnergyClock::accept(const Moment& reply) {
  candidate_.reset();
  askAt_.reset();
  estimate_ = reply;
  Change change = catchUp(keepable(movedOn(reply)));
  change.seen = true;
  return change;
}

EnergyClock::Change EnergyClock::adopt(const Moment& reply) {
  // The stamp moves with the timeline, so what the count had of the current unit is kept and the
  // difference between the two clocks pays nothing.
  const std::int64_t shift = minus(keepable(movedOn(reply)), movedOn(*estimate_));
  const bool moved = stamp_.has_value();
  if (stamp_) stamp_ = keepable(plus(*stamp_, shift));
  Change change = accept(reply);
  change.stamp = change.stamp || moved;
  return change;
}

EnergyClock::Change EnergyClock::catchUp(std::int64_t now) {
  Change change;
  if (count_ >= kMax) {
    // Full: the stamp is not kept up, but the first reply ever leaves one.
    if (!stamp_) {
      stamp_ = now;
      change.stamp = true;
    }
    return change;
  }
  if (!stamp_ || !stampDecides_) {
    // The hour runs from the moment the countdown started, however late the reply came.
    const std::int64_t stamp = keepable(minus(now, kUnitMs - std::llround(left_ * 1000)));
    stampDecides_ = true;
    if (stamp_ != stamp) {
      stamp_ = stamp;
      change.stamp = true;
    }
    return change;
  }
  const std::int64_t elapsed = minus(now, *stamp_);
  if (elapsed < 0) {
    // Within the agreement of the estimate but behind the stamp (latency): a full hour from now, and the
    // stored stamp stays until a unit comes.
    stamp_ = now;
    left_ = kUnitSeconds;
    return change;
  }
  const std::int64_t units = elapsed / kUnitMs;
  if (units >= kMax - count_) {
    fill(now);
    return {true, true};
  }
  if (units > 0) {
    count_ += static_cast<int>(units);
    stamp_ = *stamp_ + units * kUnitMs;  // no overflow: it stays at or before `now`
    change.count = change.stamp = true;
  }
  left_ = static_cast<double>(kUnitMs - (elapsed - units * kUnitMs)) / 1000.0;
  return change;
}

EnergyClock::Change EnergyClock::advance(double seconds) {
  gameTime_ += seconds;
  Change change;
  if (askAt_ && gameTime_ >= *askAt_ - kTolerance) {
    change.ask = true;
    ++asks_;
    askAt_.reset();
    if (asks_ < kMaxAsks) askAt_ = gameTime_ + kConfirmSeconds;  // in case the answer is lost
  }
  if (!counting()) return change;
  left_ -= seconds;
  while (left_ <= kTolerance && count_ < kMax) {
    ++count_;
    change.count = true;
    if (stamp_) {
      stamp_ = keepable(plus(*stamp_, kUnitMs));
      change.stamp = true;
    }
    left_ += kUnitSeconds;
  }
  if (count_ >= kMax) left_ = 0;
  return change;
}

EnergyClock::Change EnergyClock::setCount(int count) {
  const bool wasFull = count_ >= kMax;
  count_ = count;
  Change change{true, false};
  if (!started_) return change;
  if (wasFull && count_ < kMax) {
    // The hour starts now. With the server's clock known the stamp is its time now; without it there is no
    // stamp to keep until the server answers (the device clock is never one).
    left_ = kUnitSeconds;
    stampDecides_ = false;
    std::optional<std::int64_t> stamp = serverNow();
    if (stamp) stamp = keepable(*stamp);
    change.stamp = stamp != stamp_;
    stamp_ = stamp;
  } else if (count_ >= kMax) {
    left_ = 0;
  }
  return change;
}

int EnergyClock::shownSeconds() const {
  if (!counting()) return 0;
  return std::clamp(static_cast<int>(std::ceil(left_ - kTolerance)), 1, kUnitSeconds);
}

std::optional<std::int64_t> EnergyClock::seen() const {
  if (!estimate_) return std::nullopt;
  return keepable(movedOn(*estimate_));
}

std::optional<std::int64_t> EnergyClock::serverNow() const {
  if (!estimate_ || estimate_->pauses != pauses_) return std::nullopt;
  return movedOn(*estimate_);
}

std::int64_t EnergyClock::movedOn(const Moment& m) const {
  return plus(m.at, std::llround((gameTime_ - m.gameTime) * 1000));
}

void EnergyClock::fill(std::int64_t now) {
  count_ = kMax;
  stamp_ = now;
  left_ = 0;
}

}  // namespace mervalo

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

EnergyClock::Change EnergyClock::start(int count, std::optional<std::int64_t> stamp) {
  started_ = true;
  count_ = count;
  stamp_ = stamp;
  stampDecides_ = stamp.has_value();
  left_ = count < kMax ? kUnitSeconds : 0;
  if (auto now = serverNow()) return serverTime(*now);
  return {};
}

EnergyClock::Change EnergyClock::serverTime(std::int64_t now) {
  now = keepable(now);  // the start passes the last reply moved on by game time, which may run past the end
  serverAt_ = now;
  serverGameTime_ = gameTime_;
  Change change;
  if (!started_) return change;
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
    // The server's clock is behind the stamp (set back, or another server): a full hour from now, and the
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
    change = {true, true};
  }
  left_ = static_cast<double>(kUnitMs - (elapsed - units * kUnitMs)) / 1000.0;
  return change;
}

EnergyClock::Change EnergyClock::advance(double seconds) {
  gameTime_ += seconds;
  Change change;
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

std::optional<std::int64_t> EnergyClock::serverNow() const {
  if (!serverAt_) return std::nullopt;
  return plus(*serverAt_, std::llround((gameTime_ - serverGameTime_) * 1000));
}

void EnergyClock::fill(std::int64_t now) {
  count_ = kMax;
  stamp_ = now;
  left_ = 0;
}

}  // namespace mervalo

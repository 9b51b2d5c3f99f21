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
                                       std::optional<std::int64_t> seen, std::optional<int> onStamp) {
  started_ = true;
  count_ = count;
  stamp_ = stamp;
  stampDecides_ = stamp.has_value();
  left_ = count < kMax ? kUnitSeconds : 0;
  // The stamp is a server time the record saw too; records older than "ServerTimeSeen" have only it.
  std::optional<std::int64_t> latest = seen;
  if (stamp && (!latest || *stamp > *latest)) latest = stamp;
  if (latest) estimate_ = Moment{keepable(*latest), gameTime_, -1};
  // How long the game was away is unknown until a server time comes; a spend of the last run made before
  // one came left the count its hours were counted on.
  onStamp_.reset();
  spell_.reset();
  if (stamp_ && count_ < kMax) {
    onStamp_ = std::max(count_, onStamp.value_or(count_));
    // Spends the last run left uncounted cannot be placed in time: only the fold is left for them.
    if (*onStamp_ == count_) spell_ = Spell{count_, stamp_, left_, gameTime_, {}};
  }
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
  const std::int64_t now = keepable(movedOn(reply));
  const bool changed = onStamp() || (spell_ && !spell_->changes.empty());
  Change change = changed ? catchUpAfterChanges(now) : catchUp(now);
  onStamp_.reset();
  spell_.reset();
  change.seen = true;
  return change;
}

EnergyClock::Change EnergyClock::adopt(const Moment& reply) {
  // The stamp moves with the timeline, so what the count had of the current unit is kept and the
  // difference between the two clocks pays nothing.
  const std::int64_t shift = minus(keepable(movedOn(reply)), movedOn(*estimate_));
  const bool moved = stamp_.has_value();
  if (stamp_) stamp_ = keepable(plus(*stamp_, shift));
  if (spell_ && spell_->stamp) spell_->stamp = keepable(plus(*spell_->stamp, shift));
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
  Change change = tick(seconds);
  if (askAt_ && gameTime_ >= *askAt_ - kTolerance) {
    change.ask = true;
    ++asks_;
    askAt_.reset();
    if (asks_ < kMaxAsks) askAt_ = gameTime_ + kConfirmSeconds;  // in case the answer is lost
  }
  return change;
}

EnergyClock::Change EnergyClock::tick(double seconds) {
  Change change;
  if (!counting()) return change;
  left_ -= seconds;
  while (left_ <= kTolerance && count_ < kMax) {
    ++count_;
    change.count = true;
    if (onStamp_) ++*onStamp_;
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
  // A grant before the time away is counted is taken as if it came first, which never gives more.
  if (onStamp_ && count > count_) *onStamp_ += count - count_;
  if (spell_) spell_->changes.push_back({gameTime_, count - count_});
  std::optional<std::int64_t> now = serverNow();
  if (now) now = keepable(*now);
  return recount(count, now);
}

EnergyClock::Change EnergyClock::recount(int count, std::optional<std::int64_t> now) {
  const bool wasFull = count_ >= kMax;
  count_ = count;
  Change change{true, false};
  if (!started_) return change;
  if (wasFull && count_ < kMax) {
    // The hour starts now. With the server's clock known the stamp is its time now; without it there is no
    // stamp to keep until the server answers (the device clock is never one).
    left_ = kUnitSeconds;
    stampDecides_ = false;
    change.stamp = now != stamp_;
    stamp_ = now;
  } else if (count_ >= kMax) {
    left_ = 0;
  }
  return change;
}

void EnergyClock::resumed() {
  ++pauses_;
  if (!started_) return;
  // The countdown stood still while real time went on: a stamp taken from the server's time at a spend
  // from full is now the better measure of the hour.
  if (stamp_ && !stampDecides_ && count_ < kMax) stampDecides_ = true;
  // Spends before this pause can no longer be placed in time: only the fold below stays.
  if (spell_ && !spell_->changes.empty()) spell_.reset();
  if (!onStamp_ && stamp_ && stampDecides_ && count_ < kMax) {
    onStamp_ = count_;
    spell_ = Spell{count_, stamp_, left_, gameTime_, {}};
  }
}

EnergyClock::Change EnergyClock::catchUpAfterChanges(std::int64_t now) {
  // Play spent or granted before a server time told how long the game was away. Each way below gives no
  // more than honest time would, and the one that gives most is taken.
  // The count play left, its hour run by the countdown alone: the time away does not count.
  Energy best{count_, stamp_, left_};
  if (count_ < kMax) best.stamp = keepable(minus(now, kUnitMs - std::llround(left_ * 1000)));
  std::optional<Energy> away;
  if (spell_) {
    away = replayed(now);
  } else if (stamp_ && onStamp()) {
    away = folded(now);
  }
  if (away && (away->count > best.count || (away->count == best.count && away->left < best.left)))
    best = *away;
  count_ = best.count;
  stamp_ = best.stamp;
  left_ = count_ < kMax ? best.left : 0;
  stampDecides_ = true;
  catchUp(now);  // full with no stamp yet: the reply leaves one
  return {true, true};
}

EnergyClock::Energy EnergyClock::replayed(std::int64_t now) const {
  // No pause since the start or the resume, so game time since then is real time: the time away comes
  // first, then play's changes at their moments on the server's timeline, as honest time would have it.
  EnergyClock run = *this;
  run.count_ = spell_->count;
  run.stamp_ = spell_->stamp;
  run.stampDecides_ = true;
  run.left_ = spell_->left;
  const std::int64_t then = keepable(minus(now, std::llround((gameTime_ - spell_->gameTime) * 1000)));
  run.catchUp(then);
  double at = spell_->gameTime;
  for (const auto& [gameTime, units] : spell_->changes) {
    run.tick(gameTime - at);
    at = gameTime;
    run.recount(std::max(0, run.count_ + units),
                keepable(plus(then, std::llround((gameTime - spell_->gameTime) * 1000))));
  }
  run.tick(gameTime_ - at);
  run.catchUp(now);  // a spend from full takes its stamp from the countdown, as a reply would give it
  return {run.count_, run.stamp_, run.left_};
}

EnergyClock::Energy EnergyClock::folded(std::int64_t now) const {
  // When the spends came is lost (a pause or a restart since): the time away is counted on the count the
  // stamp's hours were counted on, grants taken as if they came first and spends as if they came now, so a
  // maximum reached while away caps it as it would have.
  const std::int64_t elapsed = minus(now, *stamp_);
  if (elapsed < 0) return {count_, stamp_, kUnitSeconds};
  const std::int64_t units = elapsed / kUnitMs;
  if (units >= kMax - *onStamp_) return {kMax - (*onStamp_ - count_), now, kUnitSeconds};
  return {count_ + static_cast<int>(units), *stamp_ + units * kUnitMs,
          static_cast<double>(kUnitMs - (elapsed - units * kUnitMs)) / 1000.0};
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

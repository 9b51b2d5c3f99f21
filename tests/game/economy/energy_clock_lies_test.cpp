// Random lives of one player's energy against a time server that lies (behind by up to a year, ahead by up
// to ten, back and forth, with stray answers), mixed with honest answers, spends, grants, pauses and
// restarts. Two promises are checked against an honest clock run beside it on the real times:
// - never more than honest time gives, except that each reply ahead of the one before may fill the count
//   (a long time away looks the same);
// - once two honest replies of one run agree, with game time between them as the witness, the count keeps
//   up with honest time, at most one unit's progress behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/random.h"
#include "game/economy/energy_clock.h"

namespace mervalo {
namespace {

constexpr std::int64_t kT0 = 1'700'000'000'000;  // the real time when the record was last seen
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kYear = 365 * kDay;
constexpr int kMax = EnergyClock::kMax;
// An honest reply is this much behind the real time at most: the time it spent on the way.
constexpr std::int64_t kLatencyMs = 2 * kSecond;
// What the comparisons allow for that latency and for frames: for the most the count may be, the honest
// clock's units come this much sooner; for the least, this much later.
constexpr std::int64_t kSlackMs = 5 * kSecond;

// What an honest server would leave: the same spends and grants at the same real times, a unit every hour
// below the maximum, the hour starting again at a spend from full.
struct HonestCount {
  int count = 0;
  std::int64_t stamp = 0;

  void settle(std::int64_t t) {
    while (count < kMax && t - stamp >= EnergyClock::kUnitMs) {
      ++count;
      stamp += EnergyClock::kUnitMs;
    }
  }
  int at(std::int64_t t) const {
    HonestCount later = *this;
    later.settle(t);
    return later.count;
  }
  // Units due by `upTo` come before the change; a spend from full starts its hour at `t`.
  void change(std::int64_t t, int delta, std::int64_t upTo) {
    settle(upTo);
    const bool full = count >= kMax;
    count += delta;
    if (full && count < kMax) stamp = t;
  }
  void refill(std::int64_t t) {
    settle(t);
    count = std::max(count, kMax);
  }
};

// The record as SpiritManager stores what the clock reports.
struct Stored {
  int count = 0;
  std::optional<std::int64_t> stamp;
  std::optional<std::int64_t> seen;
  std::optional<int> onStamp;
  void apply(const EnergyClock& clock, EnergyClock::Change change) {
    if (change.count) count = clock.count();
    if (change.stamp) stamp = clock.stamp();
    if (change.count || change.stamp || change.seen) {
      if (clock.seen()) seen = clock.seen();
      onStamp = clock.onStamp();
    }
  }
};

std::string hours(std::int64_t ms) {
  std::ostringstream out;
  out.precision(6);
  out << static_cast<double>(ms) / kHour << " h";
  return out.str();
}

class Life {
 public:
  // A life is told step by step only when asked: the same seed lives the same life again.
  Life(std::uint64_t seed, bool telling) : random_(seed), telling_(telling) {
    stored_.count = random_.range(0, 7);
    stored_.stamp = kT0 - random_.range(0, 3 * 3600) * kSecond;
    honest_ = {stored_.count, *stored_.stamp};
    restart(0);
  }

  // False at the first broken promise; what happened is in story().
  bool live(int steps) {
    for (int i = 0; i < steps && broken_.empty(); ++i) step();
    return broken_.empty();
  }
  bool everBack() const { return everBack_; }
  std::string story() const {
    std::string out;
    for (const std::string& line : story_) out += line + "\n";
    return out + broken_;
  }

 private:
  void step() {
    const int pick = random_.range(0, 99);
    if (pick < 30) {
      play(random_.range(0, 3) == 0 ? random_.range(120, 2 * 3600) : random_.range(1, 120));
    } else if (pick < 40) {
      pauseFor(logUniform(kSecond, 6 * kHour));
    } else if (pick < 50) {
      restart(random_.range(0, 4) == 0 ? 0 : logUniform(kSecond, 2 * kDay));
    } else if (pick < 65) {
      lie_ = newLie();
      tell([&] { return "the server's clock is now " + hours(lie_) + " off"; });
    } else if (pick < 75) {
      // An answer nobody asked for here: the server's as it is, or a stray one off the mark.
      reply(random_.range(0, 1) == 0 ? lie_ : newLie());
    } else if (pick < 95) {
      const int units = random_.range(1, 3);
      if (clock_.count() >= units) spend(-units);
    } else {
      spend(2);  // a video's grant
    }
    check();
  }

  std::int64_t logUniform(std::int64_t lo, std::int64_t hi) {
    const double l = std::log(static_cast<double>(lo)), h = std::log(static_cast<double>(hi));
    return static_cast<std::int64_t>(std::exp(l + random_.next01() * (h - l)));
  }
  std::int64_t newLie() {
    switch (random_.range(0, 4)) {
      case 0:
      case 1:
        return 0;
      case 2:
      case 3:
        return -logUniform(30 * kSecond, kYear);
      default:
        return logUniform(30 * kSecond, 10 * kYear);
    }
  }

  template <class Say>
  void tell(Say say) {
    if (!telling_) return;
    std::ostringstream line;
    line << "t=" << hours(t_ - kT0) << " game " << game_ << " s: " << say() << " -> count " << clock_.count()
         << ", honest at most " << honest_.at(t_ + kSlackMs);
    if (lower_) line << ", at least " << lower_->at(t_ - kSlackMs);
    if (clock_.stamp()) line << ", stamp " << hours(*clock_.stamp() - kT0);
    if (clock_.seen()) line << ", seen " << hours(*clock_.seen() - kT0);
    story_.push_back(line.str());
  }

  void take(EnergyClock::Change change) {
    stored_.apply(clock_, change);
    if (change.ask) ask();
  }
  // A request; its answer comes a few seconds of game time later, or is lost.
  void ask() {
    if (random_.range(0, 4) == 0) return;
    waiting_.push_back(random_.range(0, 5));
  }

  void play(double seconds) {
    tell([&] { return "play " + std::to_string(seconds) + " s"; });
    while (seconds > 0) {
      double frame = std::min(seconds, 10.0);
      for (double due : waiting_) frame = std::min(frame, due);
      seconds -= frame;
      t_ += std::llround(frame * 1000);
      game_ += frame;
      take(clock_.advance(frame));
      for (double& due : waiting_) due -= frame;
      const auto arrived =
          std::count_if(waiting_.begin(), waiting_.end(), [](double due) { return due <= 0; });
      std::erase_if(waiting_, [](double due) { return due <= 0; });
      for (auto i = arrived; i > 0; --i) reply(lie_);
      if (lower_ && measured_) check();
    }
  }

  void pauseFor(std::int64_t ms) {
    if (uncounted_) lower_.reset();
    t_ += ms;
    // Coming back asks the server, as the runtime does.
    clock_.resumed();
    markAway();
    honestSince_.reset();
    measured_ = false;
    tell([&] { return "paused " + hours(ms) + ", resumed"; });
    ask();
  }

  void restart(std::int64_t offMs) {
    if (uncounted_) lower_.reset();
    uncounted_ = false;
    t_ += offMs;
    markAway();
    clock_ = EnergyClock();
    game_ = 0;
    waiting_.clear();
    honestSince_.reset();
    measured_ = false;
    clock_.resumed();
    take(clock_.start(stored_.count, stored_.stamp, stored_.seen, stored_.onStamp));
    tell([&] { return "started after " + hours(offMs) + " off"; });
    ask();
  }

  void reply(std::int64_t lie) {
    const std::int64_t off = lie - (lie == 0 ? random_.range(0, static_cast<int>(kLatencyMs)) : 0);
    if (off > lastOff_ + kLatencyMs) allowFill();
    lastOff_ = off;
    take(clock_.serverTime(t_ + off));
    if (lie == 0) {
      measured_ = true;
      uncounted_ = false;
      if (honestSince_ && game_ - *honestSince_ >= EnergyClock::kWitnessSeconds && !lower_) {
        lower_ = HonestCount{clock_.count(), t_};  // from here on, one unit's progress behind at most
        everBack_ = true;
      }
      if (!honestSince_) honestSince_ = game_;
    } else {
      lower_.reset();
      honestSince_.reset();
      measured_ = false;
    }
    tell([&] { return "reply " + hours(off) + " off"; });
  }

  // A reply ahead of the one before may fill the count, as a long time away would, and a time away comes
  // in a pause or between runs: the count may be what it would be had it been full at the last start or
  // resume, with play's changes since.
  void allowFill() {
    HonestCount away = awayFrom_;
    away.refill(awayAt_);
    for (const auto& [t, delta] : changesSince_) away.change(t, delta, t + kSlackMs);
    honest_.refill(t_);
    if (away.at(t_) > honest_.at(t_)) honest_ = away;
  }
  void markAway() {
    awayFrom_ = honest_;
    awayAt_ = t_;
    changesSince_.clear();
  }

  void spend(int delta) {
    const bool fromFull = clock_.count() >= kMax && clock_.count() + delta < kMax;
    take(clock_.setCount(clock_.count() + delta));
    honest_.change(t_, delta, t_ + kSlackMs);
    changesSince_.push_back({t_, delta});
    if (lower_) lower_->change(t_, delta, t_ - kSlackMs);
    if (!measured_) uncounted_ = true;
    tell([&] { return delta < 0 ? "spend " + std::to_string(-delta) : "grant " + std::to_string(delta); });
    if (fromFull) ask();  // the countdown from full asks for the server's time
  }

  void check() {
    if (!broken_.empty()) return;
    const int most = honest_.at(t_ + kSlackMs);
    if (clock_.count() > most || stored_.count > most) {
      broken_ = "count " + std::to_string(clock_.count()) + " (stored " + std::to_string(stored_.count) +
                ") is more than honest time gives: " + std::to_string(most);
    } else if (lower_ && measured_ && clock_.count() < lower_->at(t_ - kSlackMs)) {
      broken_ = "count " + std::to_string(clock_.count()) + " fell behind honest time since it was back: " +
                std::to_string(lower_->at(t_ - 2 * kSlackMs));
    }
  }

  Random random_;
  std::int64_t t_ = kT0;  // real time, which is the honest server's clock
  double game_ = 0;       // game time of this run
  std::int64_t lie_ = 0;  // how far the server's answers are off the real time
  std::int64_t lastOff_ = 0;
  EnergyClock clock_;
  Stored stored_;
  std::vector<double> waiting_;  // game seconds until each asked answer arrives
  HonestCount honest_;
  HonestCount awayFrom_;  // honest_ at the last start or resume, at real time awayAt_
  std::int64_t awayAt_ = kT0;
  std::vector<std::pair<std::int64_t, int>> changesSince_;  // real time and units, since then
  std::optional<HonestCount> lower_;                        // set while honest replies are back
  std::optional<double> honestSince_;  // game time of the first of the honest replies heard in a row
  bool measured_ = false;              // an honest reply since the start or the last pause
  // Play changed the count with no honest time since the start or the last resume. Those changes can be
  // placed in time only while no pause or restart comes before that time; after one, the clock takes them
  // as made when it hears the time, which gives less, and the second promise starts again.
  bool uncounted_ = false;
  bool everBack_ = false;
  bool telling_;
  std::vector<std::string> story_;
  std::string broken_;
};

TEST(EnergyClockLiesTest, NeverMoreThanHonestTimeGivesAndKeepsUpOnceItIsBack) {
  constexpr int kLives = 3000;
  int back = 0;
  for (std::uint64_t seed = 1; seed <= kLives; ++seed) {
    Life life(seed, false);
    if (!life.live(60)) {
      Life told(seed, true);
      told.live(60);
      ADD_FAILURE() << "seed " << seed << ":\n" << told.story();
      return;
    }
    back += life.everBack();
  }
  EXPECT_GT(back, kLives / 3)
      << "too few lives heard honest time come back for the second promise to mean much";
}

}  // namespace
}  // namespace mervalo

// The energy regeneration clock with no nodes and no store: the count, the stamp ("LocalTime": the server
// time from which the next unit accrues) and the time left to that unit, moved by server replies and by game
// time. Its operations say what changed; SpiritManager stores that and shows the countdown.
//
// Server time is outside data and may lie. The clock keeps its own estimate of the server's time now: the
// last time it accepted, moved on by game time (which stops while paused, so honest replies may run ahead
// of it, never behind). A reply behind that estimate pays nothing until a second reply of the run, some
// game time later, agrees with it; the clock then moves to that timeline, stamp and all, paying nothing for
// the difference. The latest server time accepted ("ServerTimeSeen") is kept with the record, so a late
// reply in a later run is behind it too. The time away counts before what play did meanwhile, so spends
// made before the first server time of a run or a resume never earn units a full count would have lost.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace mervalo {

class EnergyClock {
 public:
  static constexpr int kMax = 5;                           // regeneration stops here
  static constexpr std::int64_t kUnitMs = 60 * 60 * 1000;  // one unit per hour of server time
  static constexpr int kUnitSeconds = 60 * 60;
  // Replies this close to the estimate agree with it: latency and frames, not another clock.
  static constexpr std::int64_t kAgreeMs = 10'000;
  // Game time after a reply behind the estimate before the server is asked to confirm it; a reply that
  // agrees with it sooner than kWitnessSeconds proves nothing (a cached answer repeats itself).
  static constexpr double kConfirmSeconds = 60;
  static constexpr double kWitnessSeconds = 30;
  static constexpr int kMaxAsks = 3;  // confirming requests per run

  // What an operation changed in the record. What is set goes to the store in one write.
  struct Change {
    bool count = false;
    bool stamp = false;  // the stamp is now stamp(), which may be none
    bool seen = false;   // seen() moved: a reply was accepted
    bool ask = false;    // ask the server for its time: a reply behind ours waits for a second to agree
  };

  // The record as stored when the run starts: the count, the stamp, the latest server time it has seen
  // (none in records older than that key) and onStamp() as the last run left it. Below the maximum a
  // countdown of a full hour starts at once, until a server time says better; a server time that came
  // before the start is used now.
  Change start(int count, std::optional<std::int64_t> stamp, std::optional<std::int64_t> seen = std::nullopt,
               std::optional<int> onStamp = std::nullopt);
  bool started() const { return started_; }

  // The time server's clock (ms) at this moment of game time. At or ahead of the estimate (or with none):
  // a catch-up from the stamp, or, when the countdown knows better (it started from full, or there is no
  // stamp), the stamp taken from it. Behind it: nothing, until a later reply confirms that timeline.
  Change serverTime(std::int64_t now);
  // Game time passes; a countdown that runs out brings a unit and starts the next hour.
  Change advance(double seconds);
  // Play spent or granted energy. Falling below the maximum starts a countdown of a full hour from now.
  Change setCount(int count);
  // The server is asked because real time may have passed that game time did not count (the start, a
  // resume): until it answers, its last time is no measure of now, and what play changes meanwhile is
  // placed after the time away.
  void resumed();

  int count() const { return count_; }
  std::optional<std::int64_t> stamp() const { return stamp_; }
  // The latest server time the clock vouches for, to keep with the record: its estimate of now.
  std::optional<std::int64_t> seen() const;
  // Play spent before the first server time since the start or a resume: the count the stamp's hours are
  // counted on, higher than count(), which the record keeps ("SpiritAtLocalTime") until a server time
  // comes; none otherwise.
  std::optional<int> onStamp() const { return onStamp_ && *onStamp_ > count_ ? onStamp_ : std::nullopt; }
  // Below the maximum: a countdown runs.
  bool counting() const { return started_ && count_ < kMax; }
  // Seconds of game time to the next unit; 0 when not counting.
  double left() const { return counting() ? left_ : 0; }
  // What the countdown shows: the time left rounded up to whole seconds, 1 to 3600 while counting.
  int shownSeconds() const;
  // The server's clock now, when it answered in this run and no pause came since: its last accepted time
  // moved on by the game time since.
  std::optional<std::int64_t> serverNow() const;

 private:
  // A server time, the game time it stood at and the resumes before it (-1: the record's, of no run).
  struct Moment {
    std::int64_t at;
    double gameTime;
    int pauses;
  };
  std::int64_t movedOn(const Moment& m) const;
  Change take(const Moment& reply);
  Change accept(const Moment& reply);
  Change adopt(const Moment& reply);
  Change catchUp(std::int64_t now);
  Change tick(double seconds);  // the countdown
  Change recount(int count, std::optional<std::int64_t> now);
  Change catchUpAfterChanges(std::int64_t now);
  struct Energy {
    int count;
    std::optional<std::int64_t> stamp;
    double left;
  };
  Energy replayed(std::int64_t now) const;
  Energy folded(std::int64_t now) const;
  void fill(std::int64_t now);

  bool started_ = false;
  int count_ = 0;
  std::optional<std::int64_t> stamp_;
  // Whether the next server time catches up from the stamp (true), or takes the stamp from the running
  // countdown (false: the countdown started from full or with no stamp, so it knows better).
  bool stampDecides_ = false;
  double left_ = 0;
  double gameTime_ = 0;
  int pauses_ = 0;
  std::optional<Moment> early_;      // a reply before the start, used by it
  std::optional<Moment> estimate_;   // the last accepted server time, or the record's latest at the start
  std::optional<Moment> candidate_;  // a reply behind the estimate, waiting for another to agree
  std::optional<double> askAt_;      // game time of the next confirming request
  int asks_ = 0;
  // While the time away is not counted yet (from the start or a resume to the first accepted server
  // time), the count the stamp's hours are counted on: the count then, with the units and grants since.
  std::optional<int> onStamp_;
  // The same spell while no pause came in it: the clock at its start and what play spent (below 0) or
  // granted since, at their game times, so the first server time can place them exactly.
  struct Spell {
    int count;
    std::optional<std::int64_t> stamp;
    double left;
    double gameTime;
    std::vector<std::pair<double, int>> changes;
  };
  std::optional<Spell> spell_;
};

}  // namespace mervalo

// The energy regeneration clock with no nodes and no store: the count, the stamp ("LocalTime": the server
// time from which the next unit accrues) and the time left to that unit, moved by server replies and by game
// time. Its operations say what changed; SpiritManager stores that and shows the countdown.
#pragma once

#include <cstdint>
#include <optional>

namespace mervalo {

class EnergyClock {
 public:
  static constexpr int kMax = 5;                           // regeneration stops here
  static constexpr std::int64_t kUnitMs = 60 * 60 * 1000;  // one unit per hour of server time
  static constexpr int kUnitSeconds = 60 * 60;

  // What an operation changed in the record. When both are set they go to the store together.
  struct Change {
    bool count = false;
    bool stamp = false;  // the stamp is now stamp(), which may be none
  };

  // The record as stored when the run starts. Below the maximum a countdown of a full hour starts at once,
  // until a server time says better; a server time that came before the start is used now.
  Change start(int count, std::optional<std::int64_t> stamp);
  bool started() const { return started_; }

  // The time server's clock (ms) at this moment of game time: a catch-up from the stamp, or, when the
  // countdown knows better (it started from full, or there is no stamp), the stamp taken from it.
  Change serverTime(std::int64_t now);
  // Game time passes; a countdown that runs out brings a unit and starts the next hour.
  Change advance(double seconds);
  // Play spent or granted energy. Falling below the maximum starts a countdown of a full hour from now.
  Change setCount(int count);

  int count() const { return count_; }
  std::optional<std::int64_t> stamp() const { return stamp_; }
  // Below the maximum: a countdown runs.
  bool counting() const { return started_ && count_ < kMax; }
  // Seconds of game time to the next unit; 0 when not counting.
  double left() const { return counting() ? left_ : 0; }
  // What the countdown shows: the time left rounded up to whole seconds, 1 to 3600 while counting.
  int shownSeconds() const;
  // The server's clock now, when it answered in this run: its last time moved on by the game time since.
  std::optional<std::int64_t> serverNow() const;

 private:
  void fill(std::int64_t now);

  bool started_ = false;
  int count_ = 0;
  std::optional<std::int64_t> stamp_;
  // Whether the next server time catches up from the stamp (true), or takes the stamp from the running
  // countdown (false: the countdown started from full or with no stamp, so it knows better).
  bool stampDecides_ = false;
  double left_ = 0;
  double gameTime_ = 0;
  std::optional<std::int64_t> serverAt_;  // the last server time, at game time serverGameTime_
  double serverGameTime_ = 0;
};

}  // namespace mervalo

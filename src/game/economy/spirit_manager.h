// Energy regeneration on server time, as the top bar shows it: drives the EnergyClock with game time and
// server replies, keeps the record in step with it and writes the count and countdown labels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/economy/energy_clock.h"

namespace mervalo {

class LogSink;
class MainBG;
class Public;
class TimeClient;

class SpiritManager : public Component {
 public:
  SpiritManager(Public& pub, LogSink& log, TimeClient& time) : pub_(pub), log_(log), time_(time) {}

  // Mirrors of the clock, for the façade's readers.
  std::int64_t localTime = 0;  // the regeneration stamp, ms of server time ("LocalTime"); 0 while none
  std::int64_t nowTime = 0;    // the server time of the last reply
  static constexpr int MaxSpiritCount = EnergyClock::kMax;
  static constexpr int Life_TimeMinute = EnergyClock::kUnitSeconds / 60;
  int _lifeMinute = 0;       // the countdown shown: minutes
  int _lifeSeconds = 0;      // and seconds
  bool isDelayTime = false;  // a countdown runs

  // The top bar whose count and countdown labels show the clock; it says so when it starts.
  void showOn(MainBG& bar) { bar_ = &bar; }
  MainBG* display() const { return bar_; }

  // Asks the time server for its time at the start and on resume, when real time may have passed that
  // game time did not count; the reply goes to takeServerReply. The clock asks again by itself, a minute
  // of game time after a reply behind its own time, to see whether a second one agrees.
  void askServerTime();
  // The reply in hand: a server error is logged; a time goes to the clock, which checks it.
  void takeServerReply();
  // A server time arrived: `now` is its decimal milliseconds, already checked. Before the stored record is
  // read it waits for it, so a quick reply never catches up on the record's first values.
  void applyServerTime(const std::string& now);
  // The catch-up against nowTime.
  void catchUp();
  // The labels, from the clock.
  void refreshLife();
  // Game time passes.
  void updateLifeDelaytime(float dt);
  // Play changed the count (MainBG.addSpirit): stored, with the stamp when a countdown starts from full,
  // which also asks the server for its time.
  void changeSpirit(int count);

  const EnergyClock& clock() const { return clock_; }

  // "MM:SS", two digits each.
  static std::string countdownText(int minutes, int seconds);

  void update(float dt) override;

 private:
  void begin();
  void store(EnergyClock::Change change);

  Public& pub_;
  LogSink& log_;
  TimeClient& time_;
  MainBG* bar_ = nullptr;
  EnergyClock clock_;
  std::optional<int> onStampStored_;  // "SpiritAtLocalTime" as the record holds it
};

}  // namespace mervalo

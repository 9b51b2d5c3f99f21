// The energy regeneration clock on server time: the catch-up after a start, the countdown and its tick.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace mervalo {

class HttpServer;
class LogSink;
class MainBG;

class SpiritManager : public Component {
 public:
  explicit SpiritManager(LogSink& log) : log_(log) {}

  std::int64_t localTime = 0;  // the regeneration stamp, ms of server time ("LocalTime")
  std::int64_t nowTime = 0;    // the server time of the last reply
  MainBG* _ui = nullptr;
  int MaxSpiritCount = 5;
  int Life_TimeMinute = 60;
  int _lifeMinute = 0;
  int _lifeSeconds = 0;  // may hold 60 between ticks
  bool isDelayTime = false;

  // `now` is the server's time as decimal milliseconds.
  void getLocal(const std::string& now);
  void getSpiritTime();
  void refreshLife();
  void updateLifeDelaytime();

  // "MM:SS", two digits each.
  static std::string countdownText(int minutes, int seconds);

 private:
  int spirit() const;
  void storeLocalTime();
  void showCountdown();
  HttpServer* httpServer() const;

  LogSink& log_;
  DelayHandle tick_;
};

}  // namespace mervalo

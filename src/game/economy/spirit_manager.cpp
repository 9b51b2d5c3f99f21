#include "game/economy/spirit_manager.h"

#include <algorithm>
#include <limits>

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/economy/http_server.h"
#include "game/economy/main_bg.h"
#include "game/economy/server_data.h"

namespace mervalo {
namespace {

constexpr std::int64_t kMillisPerMinute = 60000;
constexpr std::int64_t kMillisPerDay = 86400000;
constexpr std::int64_t kElapsedCap = 2147483647;

// now - then without overflow: replies and stored stamps are outside data and may be anything.
std::int64_t elapsedBetween(std::int64_t then, std::int64_t now) {
  std::int64_t out = 0;
  if (__builtin_sub_overflow(now, then, &out)) {
    return now > then ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return out;
}

std::string twoDigits(int value) {
  value = std::max(value, 0);
  return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string SpiritManager::countdownText(int minutes, int seconds) {
  return twoDigits(minutes) + ":" + twoDigits(seconds);
}

void SpiritManager::getLocal(const std::string& now) {
  auto parsed = parseMillis(now);
  if (!parsed) {
    log_.write("Time reply ignored: \"data\" is not a decimal integer: " + now);
    return;
  }
  nowTime = *parsed;
  // A damaged stamp cannot be counted from; the present is the only safe place to start again.
  const std::optional<std::int64_t> stored = Public::Instance().record().localTime();
  if (stored) {
    localTime = *stored;
  } else {
    localTime = nowTime;
    storeLocalTime();
  }
  getSpiritTime();
  refreshLife();
}

void SpiritManager::getSpiritTime() {
  const int MAX = MaxSpiritCount;
  const int PER = Life_TimeMinute;
  int count = spirit();
  if (count >= MAX) return;

  std::int64_t elapsed = elapsedBetween(localTime, nowTime);
  if (elapsed > kElapsedCap - 1) elapsed = kElapsedCap;
  const int seconds = static_cast<int>((elapsed % kMillisPerMinute) / 1000);
  if (elapsed < 1) return;  // no time passed, or the server clock went back

  bool full = elapsed >= kMillisPerDay;
  if (!full) {
    const int minutes = static_cast<int>(elapsed / kMillisPerMinute);
    full = minutes >= MAX * PER;
    if (!full) {
      const int units = minutes / PER;
      count = std::min(count + units, MAX);
      if (units >= 1) {
        // The units and the stamp they were counted to go together, or a kill between them pays the
        // same hours twice. The minutes beyond whole units live on only in this run's countdown.
        localTime = nowTime;
        Public::Instance().record().setSpiritAndTime(count, localTime);
      }
      if (count < MAX) {
        const int r = minutes % PER;
        _lifeMinute = PER - r;
        _lifeSeconds = r == 0 ? 0 : 60 - seconds;
      }
    }
  }
  if (full) {
    localTime = nowTime;
    if (count < MAX)
      Public::Instance().record().setSpiritAndTime(MAX, localTime);
    else
      storeLocalTime();
  }
  if (seconds >= 1) {
    _lifeMinute -= 1;
    _lifeSeconds = 60 - seconds;
  }
}

void SpiritManager::refreshLife() {
  const int MAX = MaxSpiritCount;
  const int count = spirit();
  Label* time = _ui ? _ui->lab_spiritTime : nullptr;
  if (time) time->node().setActive(count < MAX);
  if (_ui && _ui->lab_spiritCount) _ui->lab_spiritCount->setText(std::to_string(std::max(count, 0)));
  if (count >= MAX) {
    if (time) time->node().setActive(false);
    _lifeMinute = 0;
    _lifeSeconds = 0;
    return;
  }
  if (isDelayTime) return;

  if (count == MAX - 1) {
    // A countdown starting one short of full counts from the present: restamp with the server's time.
    if (HttpServer* server = httpServer()) {
      server->GetData([this] {
        HttpServer* source = httpServer();
        auto ms = source ? parseMillis(source->serverData.data) : std::nullopt;
        if (!ms) {
          log_.write("Time reply ignored: \"data\" is not a decimal integer");
          return;
        }
        localTime = *ms;
        nowTime = *ms;
        storeLocalTime();
      });
    }
  }

  isDelayTime = true;
  if (time) time->node().setActive(true);
  // Zero minutes with seconds left is the catch-up's last minute, not an unset countdown.
  if (_lifeMinute == 0 && _lifeSeconds <= 0) _lifeMinute = Life_TimeMinute;
  if (_lifeSeconds <= 0) {
    _lifeMinute -= 1;
    _lifeSeconds = 59;
  } else {
    _lifeSeconds -= 1;
  }
  if (_lifeMinute <= 0) _lifeMinute = 0;
  showCountdown();
  // The first tick comes with the next frame, then one a second.
  tick_ = later(
      [this] {
        tick_ = repeat([this] { updateLifeDelaytime(); }, 1.0f);
        updateLifeDelaytime();
      },
      0);
}

void SpiritManager::updateLifeDelaytime() {
  if (spirit() >= MaxSpiritCount) {
    isDelayTime = false;
    tick_.cancel();
    return;
  }
  int m = _lifeMinute;
  const int s = _lifeSeconds;
  if (m > 0 && s <= 0) {
    m -= 1;
    _lifeSeconds = 60;
    if (m <= 0) m = 0;
  } else if (m <= 0 && s > 0) {
    m = 0;
  } else if (m <= 0 && s <= 0) {
    if (_ui) _ui->addSpirit(1, nullptr);
    refreshLife();
    m = Life_TimeMinute - 1;
    _lifeSeconds = 60;
  }
  _lifeMinute = m;
  _lifeSeconds -= 1;
  showCountdown();
}

int SpiritManager::spirit() const { return Public::Instance().localStorage.Spirit; }

void SpiritManager::storeLocalTime() { Public::Instance().record().setLocalTime(localTime); }

void SpiritManager::showCountdown() {
  if (_ui && _ui->lab_spiritTime) _ui->lab_spiritTime->setText(countdownText(_lifeMinute, _lifeSeconds));
}

HttpServer* SpiritManager::httpServer() const {
  return hasNode() ? node().getComponent<HttpServer>() : nullptr;
}

}  // namespace mervalo

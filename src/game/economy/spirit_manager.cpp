#include "game/economy/spirit_manager.h"

#include <algorithm>

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/economy/http_server.h"
#include "game/economy/main_bg.h"
#include "game/economy/server_data.h"

namespace mervalo {
namespace {

std::string twoDigits(int value) {
  value = std::max(value, 0);
  return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string SpiritManager::countdownText(int minutes, int seconds) {
  return twoDigits(minutes) + ":" + twoDigits(seconds);
}

void SpiritManager::getLocal(const std::string& now) {
  const std::optional<std::int64_t> parsed = parseServerTime(now);
  if (!parsed) {
    log_.write("Time reply ignored: \"data\" is not a server time in milliseconds: " + now);
    return;
  }
  nowTime = *parsed;
  getSpiritTime();
}

void SpiritManager::getSpiritTime() {
  store(clock_.serverTime(nowTime));
  refreshLife();
}

void SpiritManager::refreshLife() {
  const int count = Public::Instance().localStorage.Spirit;
  if (_ui && _ui->lab_spiritCount) _ui->lab_spiritCount->setText(std::to_string(std::max(count, 0)));
  isDelayTime = clock_.counting();
  const int shown = clock_.shownSeconds();
  _lifeMinute = shown / 60;
  _lifeSeconds = shown % 60;
  Label* time = _ui ? _ui->lab_spiritTime : nullptr;
  if (!time) return;
  time->node().setActive(isDelayTime);
  if (isDelayTime) time->setText(countdownText(_lifeMinute, _lifeSeconds));
}

void SpiritManager::update(float dt) { updateLifeDelaytime(dt); }

void SpiritManager::updateLifeDelaytime(float dt) {
  const int shown = clock_.shownSeconds();
  const int count = clock_.count();
  store(clock_.advance(dt));
  if (!clock_.started()) {
    // The record is read on a frame after the game starts; until then it holds its first values.
    if (Public::Instance().recordLoaded) begin();
    return;
  }
  if (shown != clock_.shownSeconds() || count != clock_.count()) refreshLife();
}

void SpiritManager::changeSpirit(int count) {
  const bool fromFull = clock_.started() && clock_.count() >= MaxSpiritCount && count < MaxSpiritCount;
  store(clock_.setCount(count));
  if (fromFull) {
    // The countdown starts now; the server's time at this moment becomes the stamp.
    if (HttpServer* server = httpServer())
      server->GetData([this] {
        if (_ui) _ui->HttpCallback();
      });
  }
  refreshLife();
}

void SpiritManager::begin() {
  const std::optional<std::int64_t> stamp = Public::Instance().record().localTime();
  store(clock_.start(Public::Instance().localStorage.Spirit, stamp));
  refreshLife();
}

void SpiritManager::store(EnergyClock::Change change) {
  PlayerRecord& record = Public::Instance().record();
  if (change.count && change.stamp) {
    record.setSpiritAndTime(clock_.count(), clock_.stamp());
  } else if (change.count) {
    record.setSpirit(clock_.count());
  } else if (change.stamp) {
    record.setLocalTime(clock_.stamp());
  }
  localTime = clock_.stamp().value_or(0);
}

HttpServer* SpiritManager::httpServer() const {
  if (hasNode())
    if (HttpServer* server = node().getComponent<HttpServer>()) return server;
  return _ui ? _ui->_HttpServer : nullptr;
}

}  // namespace mervalo

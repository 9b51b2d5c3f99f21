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

void SpiritManager::askServerTime() {
  clock_.resumed();
  time_.action = [this] { takeServerReply(); };
  time_.send();
}

void SpiritManager::takeServerReply() {
  const Data& reply = time_.serverData;
  if (reply.code != 0) {
    log_.write("Server Error: " + reply.errmsg);
    return;
  }
  applyServerTime(reply.data);
}

void SpiritManager::applyServerTime(const std::string& now) {
  const std::optional<std::int64_t> parsed = parseServerTime(now);
  if (!parsed) {
    log_.write("Time reply ignored: \"data\" is not a server time in milliseconds: " + now);
    return;
  }
  nowTime = *parsed;
  catchUp();
}

void SpiritManager::catchUp() {
  store(clock_.serverTime(nowTime));
  refreshLife();
}

void SpiritManager::refreshLife() {
  const int count = pub_.localStorage.Spirit;
  if (bar_ && bar_->lab_spiritCount) bar_->lab_spiritCount->setText(std::to_string(std::max(count, 0)));
  isDelayTime = clock_.counting();
  const int shown = clock_.shownSeconds();
  _lifeMinute = shown / 60;
  _lifeSeconds = shown % 60;
  Label* time = bar_ ? bar_->lab_spiritTime : nullptr;
  if (!time) return;
  time->node().setActive(isDelayTime);
  if (isDelayTime) time->setText(countdownText(_lifeMinute, _lifeSeconds));
}

void SpiritManager::update(float dt) { updateLifeDelaytime(dt); }

void SpiritManager::updateLifeDelaytime(float dt) {
  const int shown = clock_.shownSeconds();
  const int count = clock_.count();
  const EnergyClock::Change change = clock_.advance(dt);
  store(change);
  // A reply behind the clock's time waits for a second one to agree before it counts.
  if (change.ask) time_.ask([this] { takeServerReply(); });
  if (!clock_.started()) {
    // The record is read on a frame after the game starts; until then it holds its first values.
    if (pub_.recordLoaded) begin();
    return;
  }
  if (shown != clock_.shownSeconds() || count != clock_.count()) refreshLife();
}

void SpiritManager::changeSpirit(int count) {
  const bool fromFull = clock_.started() && clock_.count() >= MaxSpiritCount && count < MaxSpiritCount;
  store(clock_.setCount(count));
  if (fromFull) {
    // The countdown starts now; the server's time at this moment becomes the stamp.
    time_.ask([this] { takeServerReply(); });
  }
  refreshLife();
}

void SpiritManager::begin() {
  const PlayerRecord& record = pub_.record();
  onStampStored_ = record.spiritAtLocalTime();
  store(clock_.start(pub_.localStorage.Spirit, record.localTime(), record.serverTimeSeen(), onStampStored_));
  refreshLife();
}

void SpiritManager::store(EnergyClock::Change change) {
  if (change.count || change.stamp || change.seen) {
    // The server time the clock vouches for goes with every change, so the next run's floor is recent.
    PlayerRecord::EnergyWrite write;
    if (change.count) write.spirit = clock_.count();
    write.stamp = change.stamp;
    write.localTime = clock_.stamp();
    write.serverTimeSeen = clock_.seen();
    write.onStamp = clock_.onStamp() != onStampStored_;
    write.spiritAtLocalTime = onStampStored_ = clock_.onStamp();
    pub_.record().setEnergy(write);
  }
  localTime = clock_.stamp().value_or(0);
}

}  // namespace mervalo

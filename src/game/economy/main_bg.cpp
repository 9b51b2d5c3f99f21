#include "game/economy/main_bg.h"

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/economy/country_currency.h"
#include "game/economy/http_server.h"
#include "game/economy/spirit_manager.h"
#include "game/services/scene_flow.h"
#include "game/services/sound_manager.h"

namespace mervalo {

void MainBG::start() {
  const LocalStorage& record = Public::Instance().localStorage;
  if (lab_gold) lab_gold->setText(std::to_string(record.Gold));
  if (lab_spiritCount) lab_spiritCount->setText(std::to_string(record.Spirit));
  getHttpServer();
}

void MainBG::getHttpServer() {
  if (_SpiritManager) {
    _SpiritManager->_ui = this;
    _SpiritManager->refreshLife();
  }
  HttpServer* server = _HttpServer;
  if (!server) return;
  server->action = [this] { HttpCallback(); };
  server->Get();
}

void MainBG::HttpCallback() {
  HttpServer* server = _HttpServer;
  if (!server) return;
  const Data& reply = server->serverData;
  if (reply.code != 0) {
    log_.write("Server Error: " + reply.errmsg);
    return;
  }
  if (_SpiritManager) _SpiritManager->getLocal(reply.data);
}

void MainBG::addSpirit(int count, std::function<void()> granted) {
  LocalStorage& record = Public::Instance().localStorage;
  if (count + record.Spirit < 0) {
    if (_Main) _Main->ShowTipsMainNoSpirit(std::move(granted));
    refreshMoney();
    return;
  }
  if (granted) granted();
  const int next = record.Spirit + count;
  if (_SpiritManager) {
    if (!_SpiritManager->_ui) _SpiritManager->_ui = this;
    _SpiritManager->changeSpirit(next);
  } else {
    Public::Instance().record().setSpirit(next);
  }
  if (lab_spiritCount) lab_spiritCount->setText(std::to_string(next));
}

void MainBG::refreshMoney() {
  Public& pub = Public::Instance();
  const int index = countryIndex(pub.Language);
  if (index < 0) return;
  if (img_money) img_money->texture = res_money[index];
  if (txt_money) {
    const float balance = pub.MoreIntMoney.get(currencyOfCountry(pub.Language));
    txt_money->setText(Public::SubFloatToString(balance, 0, 7));
  }
}

void MainBG::changeBG(Backdrop type) {
  if (background) background->texture = spr_BG[type == Backdrop::Main ? 0 : 1];
}

// The money button has no press effect of its own, so the click sound is played here.
void MainBG::btn_titlemoney() {
  SoundManager::Instance()->PlaySound(Sound::btn_select);
  if (_Main) _Main->ShowTipsMainMoney();
}

void MainBG::btn_clean() { Public::Instance().record().eraseAll(); }

}  // namespace mervalo

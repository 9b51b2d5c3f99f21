#include "game/economy/main_bg.h"

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/economy/country_currency.h"
#include "game/economy/spirit_manager.h"
#include "game/economy/sub_float_to_string.h"
#include "game/services/scene_flow.h"
#include "game/services/sound_manager.h"

namespace mervalo {

void MainBG::start() {
  const LocalStorage& record = pub_.localStorage;
  if (lab_gold) lab_gold->setText(std::to_string(record.Gold));
  if (lab_spiritCount) lab_spiritCount->setText(std::to_string(record.Spirit));
  askServerTime();
}

void MainBG::askServerTime() {
  spirits_.showOn(*this);
  spirits_.refreshLife();
  spirits_.askServerTime();
}

void MainBG::addSpirit(int count, std::function<void()> granted) {
  LocalStorage& record = pub_.localStorage;
  if (count + record.Spirit < 0) {
    offers_.showTipsMainNoSpirit(std::move(granted));
    refreshMoney();
    return;
  }
  if (granted) granted();
  const int next = record.Spirit + count;
  if (!spirits_.display()) spirits_.showOn(*this);
  spirits_.changeSpirit(next);
  if (lab_spiritCount) lab_spiritCount->setText(std::to_string(next));
}

void MainBG::refreshMoney() {
  Public& pub = pub_;
  const int index = countryIndex(pub.Language);
  if (index < 0) return;
  if (img_money) img_money->texture = res_money[index];
  if (txt_money) {
    const float balance = pub.cashBalances.get(currencyOfCountry(pub.Language));
    txt_money->setText(subFloatToString(balance, 0, 7));
  }
}

void MainBG::changeBG(Backdrop type) {
  if (background) background->texture = spr_BG[type == Backdrop::Main ? 0 : 1];
}

// The money button has no press effect of its own, so the click sound is played here.
void MainBG::onTitleMoney() {
  sound_.playSound(Sound::btn_select);
  cash_.showTipsMainMoney();
}

void MainBG::onClean() { pub_.record().eraseAll(); }

}  // namespace mervalo

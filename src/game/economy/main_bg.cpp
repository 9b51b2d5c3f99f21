#include "game/economy/main_bg.h"

#include <algorithm>

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/prefs_store.h"
#include "game/economy/country_currency.h"
#include "game/economy/public.h"
#include "game/shell/main.h"
#include "game/shell/sound_manager.h"

namespace mervalo {

void MainBG::addSpirit(int count, std::function<void(const std::string&)> action) {
  LocalStorage& record = Public::Instance().localStorage;
  if (count + record.Spirit < 0) {
    if (_Main) _Main->ShowTipsMainNoSpirit(std::move(action));
    refreshMoney();
    return;
  }
  if (action) action("success");
  record.Spirit += count;
  if (prefs_) prefs_->setInt("Spirit", record.Spirit);
  if (lab_spiritCount) lab_spiritCount->setText(std::to_string(record.Spirit));
  refreshLife();
}

// The countdown to the next regenerated unit arrives with the time server; until then the count is all.
void MainBG::refreshLife() {
  const int spirit = Public::Instance().localStorage.Spirit;
  if (lab_spiritCount) lab_spiritCount->setText(std::to_string(std::max(spirit, 0)));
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

void MainBG::changeBG(const std::string& type) {
  if (!background) return;
  if (type == "Main") background->texture = spr_BG[0];
  if (type == "UILevel") background->texture = spr_BG[1];
}

// The money button has no press effect of its own, so the click sound is played here.
void MainBG::btn_titlemoney() {
  SoundManager::Instance()->PlaySound("btn_select");
  if (_Main) _Main->ShowTipsMainMoney();
}

void MainBG::btn_clean() {
  if (prefs_) prefs_->deleteAll();
}

}  // namespace mervalo

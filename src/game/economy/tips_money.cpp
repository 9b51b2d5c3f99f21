#include "game/economy/tips_money.h"

#include "engine/scene/image.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/economy/country_currency.h"
#include "game/economy/sub_float_to_string.h"
#include "game/services/scene_flow.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"
#include "game/text/tips_texts.h"

namespace mervalo {

void TipsMoney::show() {
  open();
  const Public& pub = pub_;
  const int country = countryIndex(pub.Language);
  if (country >= 0) {
    const auto i = static_cast<std::size_t>(country);
    if (spr_money) spr_money->texture = res_money[i];
    if (spr_title) spr_title->texture = pub.DoubleWangzhuanType != 0 ? res_title2[i] : res_title[i];
    refreshTexts(country);
  }
  // Also for an unknown key, so the pictures keep their own proportions.
  if (spr_title) spr_title->setNativeSize();
  if (spr_money) spr_money->setNativeSize();
}

void TipsMoney::refreshTexts(int country) {
  Public& pub = pub_;
  const std::string_view key = kCountryKeys[static_cast<std::size_t>(country)];
  const float balance = pub.cashBalances.get(currencyOfCountry(key));
  catalog_.apply(lab_money, text::moneyBalance, key, {{"amount", subFloatToString(balance, 0, 7)}});
  // A bigger reward comes every fifth level; the count runs 5 down to 1.
  const int left = 5 - pub.localStorage.MaxLevel % 5;
  catalog_.apply(lab_str, text::moneyLevelsLeft, key, {{"n", std::to_string(left)}});
  if (auto minimum = withdrawalAmount(key))
    catalog_.apply(lab_str1, text::moneyMinimum, key, {{"amount", std::string(*minimum)}});
  catalog_.apply(lab_text, text::moneyTap, key);
  catalog_.apply(lab_tixian, text::moneyWithdraw, key);
}

void TipsMoney::onGet() { notices_.showTipsText(TipsMessage::Draw); }

void TipsMoney::close() {
  bridge_.showInterstitialAd();
  shrinkAndHide();
}

}  // namespace mervalo

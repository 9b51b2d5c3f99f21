#include "game/economy/tips_result.h"

#include <utility>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/board/board_random.h"
#include "game/board/game_layer.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/economy/country_currency.h"
#include "game/economy/country_pictures.h"
#include "game/economy/reward_gold.h"
#include "game/economy/sub_float_to_string.h"
#include "game/services/particle_manager.h"
#include "game/services/scene_flow.h"
#include "game/services/view_kit.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"

namespace mervalo {
namespace {

constexpr Vec2 kIconStart{0, 98};
constexpr int kIconsMin = 15;
constexpr int kIconsMax = 20;
constexpr float kIconSpread = 250;
constexpr float kBurstSeconds = 0.3f;
constexpr float kFlightSeconds = 0.5f;

constexpr float kPayHeight = 120;  // the money picture's drawn height, whichever picture it is

}  // namespace

void TipsResult::show() {
  bridge_.showInterstitialAd();
  open();
  Public& pub = pub_;
  RandomGold = drawRewardGold(pub.random());
  const bool cash = pub.isWangzhuan;
  if (Normal) Normal->setActive(!cash);
  if (Wangzhuan) Wangzhuan->setActive(cash);
  if (cash) payCash();
  refreshTexts();
  if (pay) {
    pay->setNativeSize();
    // The holder takes the picture's shape and brings it to one height: a banknote and a card alike.
    if (Node* holder = pay->node().parent(); holder && pay->node().size().y > 0) {
      holder->setSize(pay->node().size());
      holder->setLocalScale(kPayHeight / pay->node().size().y);
    }
  }
  centreRows();
  if (parts_.confetti) parts_.confetti->play();
}

// Called before the win raises MaxLevel and moves LevelIndex on: LevelIndex is the level just won.
void TipsResult::payCash() {
  Public& pub = pub_;
  const int maxLevel = pub.localStorage.MaxLevel;
  const int won = parts_.board.LevelIndex;
  const bool replay = won < maxLevel;
  const bool last = maxLevel >= static_cast<int>(pub.LevelInfo.size()) - 1;
  const bool inTable = maxLevel >= 0 && maxLevel < static_cast<int>(pub.MoneyInfo.size());
  if (replay || last || !inTable) {
    reward.fill(0);
  } else {
    reward = pub.MoneyInfo[static_cast<std::size_t>(maxLevel)].amounts;
  }
  // Every balance is written, even with nothing won, and all of them in one go.
  std::vector<std::pair<std::string, float>> balances;
  for (int i = 0; i < kCurrencyCount; ++i) {
    const std::string_view code = kCurrencyCodes[static_cast<std::size_t>(i)];
    balances.emplace_back(code, pub.cashBalances.get(code) + reward[static_cast<std::size_t>(i)]);
  }
  pub.record().setBalancesAndGold(balances, pub.localStorage.Gold);
  bridge_.logEventForTrackLuckBalance(50, pub.cashBalances.get("USD"));
}

void TipsResult::refreshTexts() {
  const Public& pub = pub_;
  const std::string& key = pub.Language;
  const int index = countryIndex(key);
  if (index >= 0 && pay)
    pay->texture = (pub.DoubleWangzhuanType != 0 ? spr_money2 : spr_money)[static_cast<std::size_t>(index)];
  const std::string gold = std::to_string(RandomGold);
  catalog_.apply(lab_gold0, text::resultGold, key, {{"n", gold}});
  catalog_.apply(lab_gold1, text::resultGold, key, {{"n", gold}});
  const int code = currencyIndex(currencyOfCountry(key));
  if (code >= 0) {
    const float amount = reward[static_cast<std::size_t>(code)];
    catalog_.apply(lab_money, text::resultMoney, key, {{"amount", subFloatToString(amount, 0, 7)}});
  }
  // The count is read before the win raises MaxLevel, as the board calls show first.
  const int left = 5 - (pub.localStorage.MaxLevel + 1) % 5;
  catalog_.apply(lab_str, text::resultLevelsLeft, key, {{"n", std::to_string(left)}});
  catalog_.apply(lab_title, text::resultTitle, key);
  catalog_.apply(lab_next, text::resultNext, key);
  catalog_.apply(lab_text, text::resultTap, key);
}

void TipsResult::centreRows() {
  const std::pair<const char*, Label*> rows[] = {
      {"Normal/Coin", lab_gold0}, {"Wangzhuan/PayHolder", lab_money}, {"Wangzhuan/Coin", lab_gold1}};
  for (const auto& [icon, label] : rows)
    if (Node* picture = node().find(icon); picture && label) ui::centreRow(*picture, *label, 16);
}

bool TipsResult::settled() const { return closing() || !node().activeSelf(); }

void TipsResult::close() {
  if (settled()) return;
  playEffectIcon();
  shrinkAndHide();
  goOn(RandomGold);
}

void TipsResult::onGet() {
  if (settled()) return;
  // A tap while a video is asked for does nothing: the standing request is the one this dialog hears.
  if (bridge_.videoStanding()) return;
  bridge_.showRewardedVideo(heardOnce([this](VideoOutcome result) {
    if (result == VideoOutcome::Succeed) {
      if (settled()) return;
      shrinkAndHide();
      goOn(kVideoGoldTimes * RandomGold);
    } else {
      roles_.notices.showTipsText(TipsMessage::NOAD);
    }
  }));
}

void TipsResult::goOn(int gold) {
  GameLayer* layer = &parts_.board;
  auto payGold = [this, gold] {
    pub_.record().setGold(pub_.localStorage.Gold + gold);
    roles_.screens.refreshTitleInfo();
  };
  // The next level's unit and the gold won are one transaction: a kill between them spent the unit and
  // lost the gold the dialog had shown. Without energy the offer opens and holds nothing here.
  const auto together = pub_.record().together();
  // After the last level there is no next one to spend energy on: the gold, and home.
  if (layer->LevelIndex >= static_cast<int>(pub_.LevelInfo.size())) {
    payGold();
    layer->backToMenu();
    return;
  }
  roles_.energy.spendSpirit([layer, payGold] {
    layer->cleanCellMap();
    layer->init(layer->LevelIndex);
    payGold();
  });
}

void TipsResult::playEffectIcon() {
  if (!EffectMoney) return;
  Node& templ = EffectMoney->node();
  templ.setLocalPosition(kIconStart);
  Public& pub = pub_;
  if (!pub.isWangzhuan) return;
  const int index = countryIndex(pub.Language);
  if (index >= 0) EffectMoney->texture = SprRes_PartiMoney[static_cast<std::size_t>(index)];
  templ.setActive(false);
  Node* parent = templ.parent();
  if (!parent) return;
  parent->setAsLastSibling();  // over the dialog host, which stays up a moment longer
  // The icon's spot in the holder's space: the two sit in different parts of the scene.
  const Vec2 target = parts_.moneyIcon
                          ? parent->localToCanvas().inverse().apply(parts_.moneyIcon->worldPosition())
                          : kIconStart;
  const int count = static_cast<int>(drawRandom(pub.random(), kIconsMin, kIconsMax, 0));
  for (int k = 0; k < count; ++k) {
    Node* icon = templ.clone(parent);
    if (!icon) return;
    icon->setLocalPosition(templ.localPosition());
    icon->setActive(true);
    const Vec2 burst{templ.localPosition().x + drawRandom(pub.random(), -kIconSpread, kIconSpread, 0),
                     templ.localPosition().y + drawRandom(pub.random(), -kIconSpread, kIconSpread, 0)};
    tween::move(*icon, burst, kBurstSeconds).onComplete([icon, target] {
      tween::scale(*icon, 0.0f, kFlightSeconds).setEase(Ease::InQuint);
      tween::move(*icon, target, kFlightSeconds).onComplete([icon] { icon->destroy(); });
    });
  }
}

TipsResult& buildTipsResult(Node& host, Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog,
                            TipsResult::Roles roles, GameLayer& board, Node* moneyIcon) {
  Node& dialog = ui::dialogFrame(host, "TipsResult", {0, 40}, {820, 1000}, "Well done!", 58);
  Node* confetti = host.parent() ? host.parent()->find("ParticleManager") : nullptr;
  TipsResult& result = dialog.addComponent<TipsResult>(
      pub, bridge, catalog, roles,
      TipsResult::Parts{board, moneyIcon, confetti ? confetti->getComponent<ParticleManager>() : nullptr});
  result.lab_title = dialog.find("Ribbon/Text")->getComponent<Label>();

  const float xs[] = {-210, 0, 210};
  const float ys[] = {290, 320, 290};
  const float sizes[] = {150, 190, 150};
  for (int s = 0; s < 3; ++s)
    ui::image(dialog, "star" + std::to_string(s), {xs[s], ys[s]}, {sizes[s], sizes[s]},
              "art/ui/star_large_on.png")
        .raycastTarget = false;

  // Out of cash mode: the gold alone, large.
  Node& normal = ui::node(dialog, "Normal", {0, 130}, {700, 160});
  result.Normal = &normal;
  ui::image(normal, "Coin", {-80, 0}, {120, 120}, "art/ui/icon_coin.png").raycastTarget = false;
  result.lab_gold0 = &ui::line(normal, "lab_gold0", {70, 0}, {220, 110}, "+20", 72, ui::kAmber, HAlign::Left);

  // Cash mode: the money won, with the gold beneath it.
  Node& cash = ui::node(dialog, "Wangzhuan", {0, 130}, {700, 200});
  result.Wangzhuan = &cash;
  Node& payHolder = ui::node(cash, "PayHolder", {-190, 30}, {96, 96});
  payHolder.setLocalScale(1.3f);
  result.pay = &ui::image(payHolder, "pay", {0, 0}, {96, 96}, "art/ui/money_00.png");
  result.pay->raycastTarget = false;
  result.lab_money = &ui::line(cash, "lab_money", {70, 30}, {420, 110}, "0$", 64, ui::kAmber, HAlign::Left);
  ui::image(cash, "Coin", {-40, -62}, {64, 64}, "art/ui/icon_coin.png").raycastTarget = false;
  result.lab_gold1 = &ui::line(cash, "lab_gold1", {60, -62}, {160, 64}, "+20", 44, ui::kAmber, HAlign::Left);
  cash.setActive(false);

  result.lab_str = &ui::label(dialog, "lab_str", {0, -10}, {760, 60}, "4 levels left to get more", 34,
                              ui::kInk, HAlign::Center, false);

  Button& get =
      ui::button(dialog, "btn_get", {0, -150}, {540, 150}, "art/ui/button_large_green_normal.png", "x3", 64);
  Node& times = *get.node().find("Text");
  times.setLocalPosition({60, 6});
  times.setSize({300, 110});
  ui::image(get.node(), "Video", {-160, 6}, {80, 80}, "art/ui/icon_play.png").raycastTarget = false;
  ui::image(get.node(), "Coin", {-60, 6}, {76, 76}, "art/ui/icon_coin.png").raycastTarget = false;
  get.onClick.add([&result] { result.onGet(); });

  Button& next = ui::button(dialog, "btn_next", {0, -310}, {400, 120}, "art/ui/button_medium_blue_normal.png",
                            "Next", 50);
  result.lab_next = next.node().find("Text")->getComponent<Label>();
  next.onClick.add([&result] { result.close(); });

  result.lab_text = &ui::label(dialog, "lab_text", {0, -425}, {740, 50}, "Tap to continue", 34, ui::kInk,
                               HAlign::Center, false);

  result.spr_money = countryPictures("money");
  // With the second payout card chosen, the money shows as that card.
  result.spr_money2 = countryPictures("card", "_2");
  result.SprRes_PartiMoney = countryPictures("money");
  // The flying icons sit beside the host, so they fly on while the dialog shrinks away.
  if (Node* canvas = host.parent()) {
    Node& effects = ui::node(*canvas, "ResultMoneyEffect", {0, 0}, {0, 0});
    result.EffectMoney = &ui::image(effects, "EffetMoney", kIconStart, {80, 80}, "art/ui/money_00.png");
    result.EffectMoney->raycastTarget = false;
    result.EffectMoney->node().setActive(false);
  }
  return result;
}

}  // namespace mervalo

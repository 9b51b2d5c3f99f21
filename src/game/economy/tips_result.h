// The level-complete dialog: pays the win and leads into the next level. Gold (15 to 25, three times that
// after a video) is paid when the next level starts; in cash mode a first clear pays the level's row of
// the currency table into every balance the moment the dialog opens. Going on costs a unit of energy.
#pragma once

#include <array>
#include <string>

#include "game/data/currency_codes.h"
#include "game/services/dialog.h"
#include "game/text/country_keys.h"

namespace mervalo {

class GameLayer;
class Image;
class Label;
class ParticleManager;
class SceneFlow;
class TextCatalog;

class TipsResult : public TipsDialog {
 public:
  static constexpr int kVideoGoldTimes = 3;
  using Pictures = std::array<std::string, kCountryCount>;

  TipsResult() : TipsDialog(DialogId::TipsResult) {}

  Node* Normal = nullptr;     // the panel out of cash mode
  Node* Wangzhuan = nullptr;  // the panel in cash mode
  Image* pay = nullptr;
  Label* lab_money = nullptr;
  Label* lab_str = nullptr;  // the count of levels left to the bigger reward
  Label* lab_gold0 = nullptr;
  Label* lab_gold1 = nullptr;
  Label* lab_title = nullptr;
  Label* lab_next = nullptr;
  Label* lab_text = nullptr;    // the invitation to tap on
  Pictures spr_money;           // the currency picture with the first payout card
  Pictures spr_money2;          // with the second
  Pictures SprRes_PartiMoeny;   // the flying money icon
  Image* EffetMoney = nullptr;  // the template of the flying icon, hidden
  Node* MoneyIcon = nullptr;    // where the flying icons head for: the top bar's money
  GameLayer* _GameLayer = nullptr;
  SceneFlow* flow = nullptr;  // the toast, the top bar and the next level's unit; wired by the root
  ParticleManager* _ParticleManager = nullptr;  // the confetti that celebrates the win
  const TextCatalog* catalog = nullptr;

  int RandomGold = 0;
  // The cash reward of the level just won, by currency in currency-table order.
  std::array<float, kCurrencyCount> reward{};

  void show() override;
  // Goes on with the normal gold: the flying money, then the next level once a unit of energy is there.
  void close() override;
  // A video for three times the gold; "fail" leaves the dialog open with the no-advert toast.
  void btn_get();
  void PlayEffectIcon();

 private:
  void payCash();
  void refreshTexts();
  void centreRows();
  // Spends the unit, then builds the next level and pays `gold` (after the last level: pays and goes home).
  void goOn(int gold);

  // This opening's gold is on its way (its first way on began the shrink), or there is no opening: nothing
  // more can be taken. A late video outcome is dropped by heardOnce, as the shrink ends its request.
  bool settled() const;
};

// Builds the dialog under the dialog host's node, hidden; the flying icons live beside the host.
TipsResult& buildTipsResult(Node& host);

}  // namespace mervalo

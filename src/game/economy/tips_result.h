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

class CrossAndroidObject;
class EnergyGate;
class GameLayer;
class Image;
class Label;
class Notices;
class ParticleManager;
class Public;
class ScreenRefresh;
class TextCatalog;

class TipsResult : public TipsDialog {
 public:
  static constexpr int kVideoGoldTimes = 3;
  using Pictures = std::array<std::string, kCountryCount>;

  // The scene controller's roles this dialog uses: the next level's unit, the top bar, the toast.
  struct Roles {
    EnergyGate& energy;
    ScreenRefresh& screens;
    Notices& notices;
  };
  // What the dialog stands beside. The board is built first (it outlives its end dialogs); `moneyIcon` (the
  // top bar's money, where the flying icons head for) and `confetti` may be null.
  struct Parts {
    GameLayer& board;
    Node* moneyIcon = nullptr;
    ParticleManager* confetti = nullptr;
  };

  TipsResult(Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog, Roles roles, Parts parts)
      : TipsDialog(DialogId::TipsResult),
        pub_(pub),
        bridge_(bridge),
        catalog_(catalog),
        roles_(roles),
        parts_(parts) {}

  Node* Normal = nullptr;     // the panel out of cash mode
  Node* Wangzhuan = nullptr;  // the panel in cash mode
  Image* pay = nullptr;
  Label* lab_money = nullptr;
  Label* lab_str = nullptr;  // the count of levels left to the bigger reward
  Label* lab_gold0 = nullptr;
  Label* lab_gold1 = nullptr;
  Label* lab_title = nullptr;
  Label* lab_next = nullptr;
  Label* lab_text = nullptr;     // the invitation to tap on
  Pictures spr_money;            // the currency picture with the first payout card
  Pictures spr_money2;           // with the second
  Pictures SprRes_PartiMoney;    // the flying money icon
  Image* EffectMoney = nullptr;  // the template of the flying icon, hidden

  int RandomGold = 0;
  // The cash reward of the level just won, by currency in currency-table order.
  std::array<float, kCurrencyCount> reward{};

  void show() override;
  // Goes on with the normal gold: the flying money, then the next level once a unit of energy is there.
  void close() override;
  // A video for three times the gold; "fail" leaves the dialog open with the no-advert toast.
  void onGet();
  void playEffectIcon();

 private:
  void payCash();
  void refreshTexts();
  void centreRows();
  // Spends the unit, then builds the next level and pays `gold` (after the last level: pays and goes home).
  void goOn(int gold);

  // This opening's gold is on its way (its first way on began the shrink), or there is no opening: nothing
  // more can be taken. A late video outcome is dropped by heardOnce, as the shrink ends its request.
  bool settled() const;

  Public& pub_;
  CrossAndroidObject& bridge_;
  const TextCatalog& catalog_;
  Roles roles_;
  Parts parts_;
};

// Builds the dialog under the dialog host's node, hidden; the flying icons live beside the host.
TipsResult& buildTipsResult(Node& host, Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog,
                            TipsResult::Roles roles, GameLayer& board, Node* moneyIcon);

}  // namespace mervalo

// The cash balance dialog: the balance in the country's currency under the payout card's banner, the
// levels left to the bigger reward, the withdrawal minimum, and a withdraw button that only explains it.
#pragma once

#include <array>
#include <string>

#include "game/services/dialog.h"
#include "game/text/country_keys.h"

namespace mervalo {

class CrossAndroidObject;
class Image;
class Label;
class Notices;
class Public;
class TextCatalog;

class TipsMoney : public TipsDialog {
 public:
  // `notices` shows the withdraw button's toast.
  TipsMoney(Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog, Notices& notices)
      : TipsDialog(DialogId::TipsMoney), pub_(pub), bridge_(bridge), catalog_(catalog), notices_(notices) {}

  Image* spr_money = nullptr;
  Image* spr_title = nullptr;  // the banner of the payout card picked
  Label* lab_money = nullptr;
  Label* lab_tixian = nullptr;
  Label* lab_str = nullptr;   // the levels left to the bigger reward
  Label* lab_str1 = nullptr;  // the withdrawal minimum
  Label* lab_text = nullptr;
  std::array<std::string, kCountryCount> res_money;
  std::array<std::string, kCountryCount> res_title;   // banners of the first card
  std::array<std::string, kCountryCount> res_title2;  // banners of the second card

  void show() override;
  // Withdrawing never pays out: the toast names the minimum, whatever the balance.
  void onGet();
  // The mask: an interstitial on the way out.
  void close() override;

 private:
  void refreshTexts(int country);

  Public& pub_;
  CrossAndroidObject& bridge_;
  const TextCatalog& catalog_;
  Notices& notices_;
};

}  // namespace mervalo

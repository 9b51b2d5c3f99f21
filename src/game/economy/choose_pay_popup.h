// The payout-card popup: two cards per country to pick from (Choose), then the card picked with a way to
// change it (Change). The pick is stored; the reward and cash dialogs show that card's pictures.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/anim/scheduler.h"
#include "game/services/dialog.h"
#include "game/text/country_keys.h"

namespace mervalo {

class Image;
class Label;
class CrossAndroidObject;
class Public;
class TextCatalog;

class ChoosePayPopup : public TipsDialog {
 public:
  static constexpr float kTapShrinkSeconds = 0.15f;
  static constexpr float kReshowSeconds = 0.2f;

  ChoosePayPopup(Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog)
      : TipsDialog(DialogId::ChoosePay), pub_(pub), bridge_(bridge), catalog_(catalog) {}

  Node* Choose = nullptr;
  Node* Change = nullptr;
  std::array<std::string, kCountryCount> Res_Pay1;
  std::array<std::string, kCountryCount> Res_Pay2;
  Label* Choose_Labtitle = nullptr;
  Label* Choose_Labstr = nullptr;
  std::array<Image*, 2> Choose_ImgPay{};
  std::array<Label*, 2> Choose_Labbtn{};
  Label* Choose_LabOR = nullptr;
  Label* Change_Labtitle = nullptr;
  Label* Change_Labstr = nullptr;
  Image* Change_ImgPay = nullptr;
  Label* Change_Labbtn = nullptr;
  Label* lab_close = nullptr;
  int ChooseType = 0;  // 0: the Choose panel, 1: the Change panel

  // The stored panel, once the popup is first up.
  void start() override;
  // ChooseType as the popup opens on it: before its first start, the stored panel.
  int currentChooseType() const;
  void showPanel();
  void show() override { showPanel(); }
  void putAway();
  // The mask: a Change not followed by a pick is undone.
  void onClose();
  void close() override { onClose(); }
  // "Choose1", "Choose2" pick a card, "Change" goes back to the choice; every tap pops the popup away and
  // brings it back on the panel that follows.
  void onEventButton(std::string_view type);

  void refreshPanels();
  void refreshChoose();
  void refreshChange();
  void i18n();

 private:
  void pick(int card, const char* event);
  bool loaded_ = false;
  DelayHandle reshow_;  // the Show after a tap; dropped when the popup is put away meanwhile
  Public& pub_;
  CrossAndroidObject& bridge_;
  const TextCatalog& catalog_;
};

}  // namespace mervalo

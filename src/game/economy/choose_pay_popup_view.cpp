/*
 * Lays out the dialog with two panels that fill the same frame and hands the popup pointers to the
 * nodes, labels and images it later redraws. The picture paths are filled in first, because the
 * cards take their opening pictures from them. Each button passes its own word to onEventButton,
 * and from there the popup decides which panel shows. The English texts stand until the popup's
 * i18n runs.
 */
#include "game/economy/choose_pay_popup_view.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/economy/choose_pay_popup.h"
#include "game/economy/country_pictures.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

constexpr Vec2 kDialogSize{960, 960};
constexpr Vec2 kCardSize{340, 216};  // the pictures' own size (scripts/make-cards)
constexpr float kTitleY = kDialogSize.y / 2 - 10;
// Shared by the cards and the OR between them: cards 340 wide centred at x -230 and 230 end at -60
// and 60, which leaves 120 for the 110-wide OR.
constexpr float kCardY = 100;

Label& title(Node& panel, const char* name, const char* text) {
  return ui::line(panel, name, {0, kTitleY}, {590, 100}, text, 40);
}

Label& explanation(Node& panel, const char* name, const char* text) {
  return ui::label(panel, name, {0, 320}, {840, 130}, text, 36, ui::kInk, HAlign::Center, false);
}

Image& card(Node& panel, const char* name, float x, const std::string& picture) {
  Image& image = ui::image(panel, name, {x, kCardY}, kCardSize, picture);
  image.raycastTarget = false;
  return image;
}

}  // namespace

ChoosePayPopup& buildChoosePayPopup(Node& host, Public& pub, CrossAndroidObject& bridge,
                                    const TextCatalog& catalog) {
  Node& dialog = ui::dialogFrame(host, "ChoosePay", {0, 20}, kDialogSize, "", 46);
  ChoosePayPopup& popup = dialog.addComponent<ChoosePayPopup>(pub, bridge, catalog);
  popup.Res_Pay1 = countryPictures("card", "_1");
  popup.Res_Pay2 = countryPictures("card", "_2");
  // Each panel has its own title on the ribbon.
  dialog.find("Ribbon/Text")->setActive(false);

  Node& choose = ui::fill(dialog, "Choose");
  popup.Choose = &choose;
  popup.Choose_Labtitle = &title(choose, "Choose_Labtitle", "CHOOSE YOUR CARD");
  popup.Choose_Labstr =
      &explanation(choose, "Choose_Labstr", "Please select a payment card to exchange for cash");
  const float xs[] = {-230, 230};
  const char* picks[] = {"Choose1", "Choose2"};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string n = std::to_string(k + 1);
    // Index 2 is shown until refreshChoose sets the player's country: art/ui/card_02_1.png on the
    // first card, art/ui/card_02_2.png on the second.
    popup.Choose_ImgPay[k] =
        &card(choose, ("Choose_ImgPay" + n).c_str(), xs[k], k == 0 ? popup.Res_Pay1[2] : popup.Res_Pay2[2]);
    Button& button = ui::button(choose, "btn_choose" + n, {xs[k], -110}, {340, 120},
                                "art/ui/button_medium_blue_normal.png", "Choose", 44);
    popup.Choose_Labbtn[k] = button.node().find("Text")->getComponent<Label>();
    // The lambda copies the pointer to a string literal, so it stays valid after the local array
    // is gone.
    button.onClick.add([&popup, pick = picks[k]] { popup.onEventButton(pick); });
  }
  popup.Choose_LabOR = &ui::line(choose, "Choose_LabOR", {0, kCardY}, {110, 60}, "OR", 36, ui::kInk);

  Node& change = ui::fill(dialog, "Change");
  popup.Change = &change;
  popup.Change_Labtitle = &title(change, "Change_Labtitle", "CONFIRM YOUR CARD");
  popup.Change_Labstr = &explanation(change, "Change_Labstr", "You choose this card to redeem your cash ");
  popup.Change_ImgPay = &card(change, "Change_ImgPay", 0, popup.Res_Pay1[2]);
  Button& again = ui::button(change, "btn_change", {0, -110}, {340, 120},
                             "art/ui/button_medium_blue_normal.png", "Change", 44);
  popup.Change_Labbtn = again.node().find("Text")->getComponent<Label>();
  again.onClick.add([&popup] { popup.onEventButton("Change"); });
  // Matches ChooseType's initial 0, so the two panels do not lie over each other before the first
  // refresh.
  change.setActive(false);

  // Hangs on the dialog and not on a panel, so it stays up when the panels swap.
  popup.lab_close = &ui::label(dialog, "lab_close", {0, -330}, {840, 60}, "Tap to continue", 36, ui::kInk,
                               HAlign::Center, false);
  return popup;
}

}  // namespace mervalo

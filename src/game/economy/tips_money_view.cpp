#include "game/economy/tips_money_view.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/economy/country_pictures.h"
#include "game/economy/tips_money.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

constexpr Vec2 kDialogSize{860, 900};
constexpr float kLineWidth = 780;

Label& paragraph(Node& dialog, const char* name, float y, float height, const char* text, float size,
                 bool bold) {
  return ui::label(dialog, name, {0, y}, {kLineWidth, height}, text, size, ui::kInk, HAlign::Center, bold);
}

}  // namespace

TipsMoney& buildTipsMoney(Node& host, Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog,
                          Notices& notices) {
  Node& dialog = ui::dialogFrame(host, "TipsMoney", {0, 20}, kDialogSize, "", 58);
  TipsMoney& money = dialog.addComponent<TipsMoney>(pub, bridge, catalog, notices);
  money.res_money = countryPictures("money");
  money.res_title = countryPictures("cash_title", "_1");
  money.res_title2 = countryPictures("cash_title", "_2");
  // The card's banner takes the ribbon's place.
  dialog.find("Ribbon")->setActive(false);
  money.spr_title =
      &ui::image(dialog, "spr_title", {0, kDialogSize.y / 2 - 10}, {500, 125}, money.res_title[2]);
  money.spr_title->raycastTarget = false;

  money.spr_money = &ui::image(dialog, "spr_money", {0, 300}, {96, 96}, money.res_money[2]);
  money.spr_money->raycastTarget = false;
  money.spr_money->node().setLocalScale(1.5f);
  money.lab_money = &ui::line(dialog, "lab_money", {0, 170}, {kLineWidth, 140}, "0$", 80, ui::kInk);
  money.lab_str = &paragraph(dialog, "lab_str", 50, 60, "5 levels left to get more", 34, false);

  Button& withdraw = ui::button(dialog, "btn_get", {0, -90}, {520, 150},
                                "art/ui/button_large_green_normal.png", "Withdraw", 60);
  money.lab_tixian = withdraw.node().find("Text")->getComponent<Label>();
  withdraw.onClick.add([&money] { money.onGet(); });

  money.lab_str1 = &paragraph(dialog, "lab_str1", -230, 60, "withdraw catch when you get $50", 32, false);
  money.lab_text = &paragraph(dialog, "lab_text", -350, 50, "Tap to continue", 34, false);
  return money;
}

}  // namespace mervalo

#include "game/economy/main_bg_view.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/economy/country_pictures.h"
#include "game/economy/main_bg.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

constexpr float kBarY = 960 - 85;  // the top bar's centre, from the canvas centre

// One counter of the top bar: a pill with an icon on the left and its value.
Label& counter(Node& bar, const std::string& name, float x, const std::string& icon) {
  Node& pill = ui::image(bar, name, {x, 0}, {300, 84}, "art/ui/counter.png").node();
  pill.getComponent<Image>()->raycastTarget = false;
  ui::image(pill, "Icon", {-118, 0}, {84, 84}, icon).raycastTarget = false;
  return ui::line(pill, "Value", {14, 2}, {190, 70}, "0", 44);
}

}  // namespace

MainBG& buildMainBG(Node& root, LogSink& log, Public& pub, SoundManager& sound, SpiritManager& spirits,
                    RefillOffers& offers, CashScreens& cash) {
  Node& screen = ui::fill(root, "MainBG");
  MainBG& bg = screen.addComponent<MainBG>(log, pub, sound, spirits, offers, cash);
  bg.spr_BG = {"art/ui/bg_main.png", "art/ui/bg_level.png"};
  bg.background = &screen.addComponent<Image>(bg.spr_BG[0]);
  // One currency picture per country key, in country order (scripts/make-art draws them).
  bg.res_money = countryPictures("money");

  Node& bar = ui::image(screen, "Title", {0, kBarY}, {1080, 170}, "art/ui/topbar.png").node();
  bg.lab_gold = &counter(bar, "Gold", -350, "art/ui/icon_coin.png");
  Label& spirit = counter(bar, "Spirit", 0, "art/ui/icon_energy.png");
  bg.lab_spiritCount = &spirit;
  bg.lab_spiritTime = &ui::line(*spirit.node().parent(), "lab_spiritTime", {0, -62}, {200, 40}, "", 30);
  bg.lab_spiritTime->node().setActive(false);

  Label& money = counter(bar, "title_money", 350, "art/ui/icon_cash.png");
  bg.txt_money = &money;
  bg.title_money = money.node().parent();
  bg.img_money = bg.title_money->find("Icon")->getComponent<Image>();
  Button& moneyButton = bg.title_money->addComponent<Button>();
  bg.title_money->getComponent<Image>()->raycastTarget = true;
  moneyButton.onClick.add([&bg] { bg.onTitleMoney(); });
  bg.title_money->setActive(false);
  return bg;
}

}  // namespace mervalo

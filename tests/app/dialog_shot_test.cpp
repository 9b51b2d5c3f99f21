// The loading screen, the menus and the economy's dialogs drawn by the headless game at half size, in
// English and in Arabic: every label's letters land inside its rectangle. With MERVALO_SCREENSHOT_DIR set
// (scripts/make-screenshots does) the pictures are kept there for the README.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/drawn_amiss.h"
#include "app/game_app.h"
#include "app/headless_game.h"
#include "app/shot_game.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/loading.h"
#include "game/shell/main.h"
#include "runtime/game_script_target.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

constexpr float kPastTheInterstitial = 3.3f;  // the reward dialog asks for one each time it opens

constexpr float kScale = testing::kShotScale;

class DialogShot : public testing::ShotGame {
 protected:
  DialogShot() : ShotGame(3) {}

  Tips& tips() { return *app->scene().find("Canvas/Tips")->getComponent<Tips>(); }
  // Keeps the picture as `<group>_<key>_<name>.png` and checks the labels under `path`.
  void keep(const std::string& group, const std::string& name, const std::string& path) {
    const std::string file = group + "_" + std::string(GetParam().key) + "_" + name + ".png";
    ASSERT_EQ(target->shot((shots / file).string()).error, "");
    EXPECT_GT(fs::file_size(shots / file), 10000u);
    const std::vector<std::string> none;
    EXPECT_EQ(testing::drawnAmiss(*app, *target, path, kScale), none) << name;
  }
  // Opens `dialog` alone, gives it `seconds`, keeps the picture and checks its labels.
  void shoot(TipsDialog* dialog, const std::string& name, float seconds = 1,
             const std::string& group = "economy") {
    ASSERT_NE(dialog, nullptr) << name;
    tips().hideAll();
    dialog->show();
    target->wait(seconds);
    keep(group, name, "Canvas/Tips/" + std::string(dialog->tipsName()));
  }
};

TEST_P(DialogShot, LoadingScreenConsentQuestionAndMenusDrawEachLabelInsideItsBox) {
  target->wait(1);
  ASSERT_NE(app->main().loading(), nullptr);
  keep("shell", "loading", "Canvas/Loading");
  // Unticked, the question comes when loading ends.
  ASSERT_EQ(target->tap("Canvas/Loading/privatySelectBut").error, "");
  target->wait(11);
  ASSERT_TRUE(app->main().loading() && app->main().loading()->policyView->activeInHierarchy());
  keep("shell", "consent", "Canvas/Loading");
  ASSERT_EQ(target->tap("Canvas/Loading/policyView/Panel/yesBut").error, "");
  target->wait(0.5);
  shoot(tips().TipsMenu, "settings", 1, "shell");
  Main& main = app->main();
  main.menuScreen()->setActive(false);
  main.boardScreen()->setActive(true);
  main.gameLayer()->init(0);
  shoot(tips().TipsGameMenu, "game_menu", 1, "shell");
}

TEST_P(DialogShot, EconomyDialogsDrawEachLabelInsideItsBox) {
  target->wait(12);  // start-up done, main menu showing
  ASSERT_EQ(app->runtime().state().Language, GetParam().key);
  // The board behind, as the dialogs see it in play.
  Main& main = app->main();
  main.menuScreen()->setActive(false);
  main.boardScreen()->setActive(true);
  main.gameLayer()->init(0);

  Public& pub = app->runtime().state();
  pub.isWangzhuan = false;
  shoot(tips().TipsResult, "reward", kPastTheInterstitial);
  pub.isWangzhuan = true;  // a first clear of level 1 in cash mode: the first row of the currency table
  shoot(tips().TipsResult, "reward_cash", kPastTheInterstitial);
  pub.isWangzhuan = false;
  shoot(tips().TipsFail, "fail");
  shoot(tips().TipsNoGold, "nogold");
  shoot(tips().TipsNoSpirit, "nospirit");
  pub.isWangzhuan = true;
  shoot(tips().TipsMoney, "money");
  shoot(tips().ChoosePay, "cards");
  pub.isWangzhuan = false;
}

INSTANTIATE_TEST_SUITE_P(Countries, DialogShot,
                         ::testing::Values(testing::ShotCountry{"LANG_US", "America"},
                                           testing::ShotCountry{"LANG_SA", "SaudiArabia"}),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace mervalo

// The main menu and the fail dialog in a few scripts, drawn by the headless game at half size: every
// label's letters land inside its rectangle in the picture itself. With MERVALO_SCREENSHOT_DIR set
// (scripts/make-screenshots does) the pictures are kept there for the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/drawn_amiss.h"
#include "app/game_app.h"
#include "app/headless_game.h"
#include "app/shot_game.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/main.h"
#include "runtime/game_script_target.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

constexpr float kScale = testing::kShotScale;

class LanguageShot : public testing::ShotGame {
 protected:
  LanguageShot() : ShotGame(1) {}

  void shoot(const std::string& name) {
    ASSERT_EQ(target->shot((shots / name).string()).error, "");
    EXPECT_GT(fs::file_size(shots / name), 10000u);
  }

  std::vector<std::string> drawnAmiss(const std::string& path) {
    return testing::drawnAmiss(*app, *target, path, kScale);
  }
};

TEST_P(LanguageShot, MenuAndFailDialogDrawEveryLabelInsideItsBox) {
  const std::string key = GetParam().key;
  target->wait(12);  // start-up done, main menu showing
  ASSERT_EQ(app->runtime().state().Language, key);
  const std::vector<std::string> none;
  shoot("lang_" + key + "_menu.png");
  EXPECT_EQ(drawnAmiss("Canvas/UIMain"), none);

  // The board behind the fail dialog, as a lost level leaves it.
  Main& main = app->main();
  main.menuScreen()->setActive(false);
  main.boardScreen()->setActive(true);
  main.gameLayer()->init(0);
  Tips& tips = *app->scene().find("Canvas/Tips")->getComponent<Tips>();
  tips.TipsFail->show();
  target->wait(1);
  shoot("lang_" + key + "_dialog.png");
  EXPECT_EQ(drawnAmiss("Canvas/Tips/TipsFail"), none);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LanguageShot,
    ::testing::Values(testing::ShotCountry{"LANG_EG", "Egypt"}, testing::ShotCountry{"LANG_PK", "Pakistan"},
                      testing::ShotCountry{"LANG_TH", "Thailand"}, testing::ShotCountry{"LANG_KR", "Korea"},
                      testing::ShotCountry{"LANG_JP", "Japan"}, testing::ShotCountry{"LANG_IN", "India"},
                      testing::ShotCountry{"LANG_ET", "Ethiopia"},
                      testing::ShotCountry{"LANG_DE", "Germany"}),
    [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace mervalo

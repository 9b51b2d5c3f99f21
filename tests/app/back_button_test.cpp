// The platform back button in the real game: it closes the open dialog, or lets the game quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.h"
#include "app/game_script_target.h"
#include "app/headless_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/shell/dialog.h"
#include "game/shell/tips.h"
#include "game/shell/view_kit.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

class BackButton : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = testing::freshDataDir();
    app = testing::startHeadlessGame(dataDir, 1);
    ASSERT_TRUE(app);
    target = std::make_unique<GameScriptTarget>(*app);
    target->wait(12);  // start-up done, main menu showing
    Node* host = app->scene().find("Canvas/Tips");
    ASSERT_NE(host, nullptr);
    tips = host->getComponent<Tips>();
    ASSERT_NE(tips, nullptr);
    Node& n = ui::node(*host, "TipsMenu", {0, 0}, {600, 400});
    n.setActive(false);
    menu = &n.addComponent<TipsDialog>("TipsMenu");
    tips->TipsMenu = menu;
  }
  void TearDown() override {
    target.reset();
    app.reset();
    fs::remove_all(dataDir);
  }
  std::string dialog() { return target->state().value["dialog"]; }

  fs::path dataDir;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<GameScriptTarget> target;
  Tips* tips = nullptr;
  TipsDialog* menu = nullptr;
};

TEST_F(BackButton, ClosesTheOpenDialogAndOtherwiseLetsTheGameQuit) {
  EXPECT_EQ(dialog(), "");
  EXPECT_FALSE(app->backConsumed()) << "nothing open: the game quits";

  menu->show();
  EXPECT_EQ(dialog(), "TipsMenu");
  EXPECT_TRUE(app->backConsumed());
  EXPECT_EQ(dialog(), "");
  target->wait(0.5);
  EXPECT_FALSE(menu->node().activeInHierarchy());
  EXPECT_FALSE(app->backConsumed());
}

TEST_F(BackButton, ScriptedTapOnTheMaskClosesTheNamedDialog) {
  menu->show();
  target->wait(0.5);
  EXPECT_EQ(dialog(), "TipsMenu");
  const CommandResult tapped = target->tap("Canvas/Tips/Mask");
  EXPECT_EQ(tapped.error, "");
  EXPECT_EQ(dialog(), "");
  target->wait(0.5);
  EXPECT_FALSE(menu->node().activeInHierarchy());
  EXPECT_FALSE(app->scene().find("Canvas/Tips")->activeSelf());
}

}  // namespace
}  // namespace mervalo

// The platform back button in the real game: one screen back at a time, and the game quits from the menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.h"
#include "runtime/game_script_target.h"
#include "app/headless_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

// Presses the platform's back button in a running headless game and checks whether the game used
// the press or would let the program quit. The fixture boots to the main menu and hangs a bare
// TipsDialog under Canvas/Tips, so a test can open a dialog there without playing up to one. Each
// test then acts through the app or the script target and reads the result back from the target's
// state or from the node tree.
class BackButton : public testing::HeadlessGameTest {
 protected:
  void SetUp() override {
    HeadlessGameTest::SetUp();
    if (HasFatalFailure()) return;
    target->wait(12);  // start-up done, main menu showing
    Node* host = app->scene().find("Canvas/Tips");
    ASSERT_NE(host, nullptr);
    tips = host->getComponent<Tips>();
    ASSERT_NE(tips, nullptr);
    Node& n = ui::node(*host, "TipsMenu", {0, 0}, {600, 400});
    // Inactive from the start, so no dialog counts as open until a test calls show().
    n.setActive(false);
    menu = &n.addComponent<TipsDialog>(DialogId::TipsMenu);
    tips->TipsMenu = menu;
  }
  std::string dialog() { return target->state().value["dialog"]; }

  Tips* tips = nullptr;
  TipsDialog* menu = nullptr;
};

TEST_F(BackButton, ClosesTheOpenDialogAndOtherwiseLetsTheGameQuit) {
  EXPECT_EQ(dialog(), "");
  EXPECT_FALSE(app->backConsumed()) << "nothing open: the game quits";

  menu->show();
  EXPECT_EQ(dialog(), "TipsMenu");
  // backConsumed() is the press itself as well as the question: this call closes the dialog, so
  // the same call four lines on finds nothing open and answers false.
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

TEST_F(BackButton, OnABoardOpensTheGameMenuAndNeverLeavesTheLevel) {
  target->play(0);
  ASSERT_EQ(target->state().value["scene"], "Game");
  // Taken before the presses, so the last check can show that opening and closing the menu left
  // the board as it was.
  const auto tiles = target->state().value["tiles"];
  EXPECT_TRUE(app->backConsumed());
  EXPECT_EQ(dialog(), "TipsGameMenu");
  EXPECT_TRUE(app->backConsumed()) << "back again closes the menu";
  EXPECT_EQ(dialog(), "");
  EXPECT_EQ(target->state().value["scene"], "Game");
  EXPECT_EQ(target->state().value["tiles"], tiles);
}

TEST_F(BackButton, FromTheLevelSelectGoesToTheMenuThenQuits) {
  ASSERT_EQ(target->tap("Canvas/UIMain/UI/btn_level").error, "");
  target->wait(0.1);
  ASSERT_TRUE(app->scene().find("Canvas/UIMain/Level")->activeInHierarchy());
  // No dialog is open here, so the press falls to the level select: it hides that page and shows
  // the menu again.
  EXPECT_TRUE(app->backConsumed());
  EXPECT_FALSE(app->scene().find("Canvas/UIMain/Level")->activeInHierarchy());
  EXPECT_TRUE(app->scene().find("Canvas/UIMain/UI")->activeInHierarchy());
  EXPECT_FALSE(app->backConsumed()) << "on the menu, back leaves the game";
}

}  // namespace
}  // namespace mervalo

// The main menu's buttons in the whole scene.
#include "game/shell/ui_main.h"

#include <gtest/gtest.h>

#include "../root/game_scene_fixture.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/services/view_kit.h"
#include "game/shell/ui_level.h"

namespace mervalo {
namespace {

// Most checks call onClick() directly, which skips the hit test; the play test sends real pointer
// events through the scene.
class UIMainTest : public testing::GameSceneTest {
 protected:
  void SetUp() override {
    bootToMenu();
    menu = main->uiMain();
    ASSERT_NE(menu, nullptr);
  }
  bool levelSelectShowing() const { return menu->levelSelect()->showing(); }

  UIMain* menu = nullptr;
};

TEST_F(UIMainTest, TheLevelSelectIsBuiltOnceAndStartsHidden) {
  EXPECT_FALSE(levelSelectShowing());
  EXPECT_EQ(menu->levelSelect()->listLevelCell.size(), 300u);
  // A second start() on a menu that is already built: building the buttons again into the same
  // list would make it 600 long.
  menu->start();
  EXPECT_EQ(menu->levelSelect()->listLevelCell.size(), 300u);
}

TEST_F(UIMainTest, TapsUntilTheNextFrameAreOneTapOnTheLevelsButton) {
  const int spirit = state().localStorage.Spirit;
  // The first tap only queues the opening. Until the frame that carries it out, the menu ignores
  // further taps, whichever button they are on.
  menu->onClick(UIMainButton::btn_level);
  EXPECT_FALSE(levelSelectShowing()) << "it opens on the next frame";
  menu->onClick(UIMainButton::btn_level);
  menu->onClick(UIMainButton::btn_start);
  menu->onClick(UIMainButton::btn_setting);
  run(1.0 / 60);
  EXPECT_TRUE(levelSelectShowing());
  EXPECT_FALSE(main->boardScreen()->activeSelf()) << "the play tap in between was ignored";
  // Starting a level costs energy, so an unchanged value is a second sign that the play tap had no
  // effect.
  EXPECT_EQ(state().localStorage.Spirit, spirit);
  EXPECT_FALSE(logged("Dialog not available: TipsMenu"));

  // One opening: back once and the menu stays, with nothing queued to open it again.
  EXPECT_TRUE(menu->back());
  // Half a second is many frames, enough for a second queued opening to show itself.
  run(0.5);
  EXPECT_FALSE(levelSelectShowing());
  EXPECT_TRUE(menu->acceptsTaps);
  // back() answers true when it had the level select to close and false when the menu is already
  // in front.
  EXPECT_FALSE(menu->back());
}

TEST_F(UIMainTest, SettingsOpensTheSettingsDialog) {
  menu->onClick(UIMainButton::btn_setting);
  EXPECT_TRUE(dialogShowing("TipsMenu"));
  EXPECT_EQ(scene.find("Canvas/Tips")->getComponent<Tips>()->tipsTypeName(), "TipsMenu");
}

TEST_F(UIMainTest, PlayStartsTheNewestUnlockedLevel) {
  state().localStorage.MaxLevel = 17;
  // Shows the menu again so that the play label is filled from the changed record. The label
  // counts from 1 and LevelIndex from 0: MaxLevel 17 reads "Level 18" and starts index 17.
  main->showScene(SceneType::Main, 0);
  EXPECT_EQ(labelText("Canvas/UIMain/UI/btn_play/Text"), "Level 18");
  const Rect play = scene.find("Canvas/UIMain/UI/btn_play")->worldRect();
  scene.pointerDown(play.center());
  scene.pointerUp(play.center());
  ASSERT_TRUE(main->boardScreen()->activeSelf());
  EXPECT_EQ(main->gameLayer()->LevelIndex, 17);
}

}  // namespace
}  // namespace mervalo

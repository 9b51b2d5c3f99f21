// The toast as the root builds it: Main's panel carries TipsText, shows over the menu and never takes a tap.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/menus/tips_text.h"
#include "game_scene_fixture.h"

namespace mervalo {
namespace {

class ToastInSceneTest : public testing::GameSceneTest {};

TEST_F(ToastInSceneTest, MainsPanelShowsAMessageOverTheMenuAndLetsTapsThrough) {
  bootToMenu();
  ASSERT_NE(main->TipsText, nullptr);
  TipsText* toast = main->TipsText->getComponent<TipsText>();
  ASSERT_NE(toast, nullptr);
  ASSERT_NE(toast->lab_text, nullptr);
  EXPECT_FALSE(main->TipsText->activeSelf());

  toast->show("NOAD");
  EXPECT_EQ(labelText("Canvas/TipsText/lab_text"), "The AD failed to play. Please try again later");
  EXPECT_TRUE(main->TipsText->activeInHierarchy());
  const Node* hit = scene.hitTest(main->TipsText->worldRect().center());
  EXPECT_TRUE(hit == nullptr || (hit != main->TipsText && !hit->isChildOf(*main->TipsText)));
  run(1.6);
  EXPECT_FALSE(main->TipsText->activeSelf());
}

}  // namespace
}  // namespace mervalo

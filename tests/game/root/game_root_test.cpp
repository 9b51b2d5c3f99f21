// The run's state is made by the game's root and handed to what needs it: one per run, shared by the run's
// screens, and a second run (a restart over the same store) has its own.
#include "game/root/game_root.h"

#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "game/economy/main_bg.h"
#include "game/shell/main.h"
#include "game_scene_fixture.h"

namespace mervalo {
namespace {

class GameRootTest : public testing::GameSceneTest {};

TEST_F(GameRootTest, EachRunHasOneStateThatItsScreensShare) {
  bootToMenu();
  Public& first = state();
  Main& firstMain = *main;
  first.record().setGold(42);
  firstMain.refreshTitleInfo();
  EXPECT_EQ(firstMain.topBar()->lab_gold->text(), "42") << "the top bar shows the root's state";

  restart();
  Public& second = state();
  EXPECT_NE(&first, &second) << "a new run starts from a state of its own";
  EXPECT_EQ(second.localStorage.Gold, 42) << "read back from the store they share";
  second.record().setGold(7);
  main->refreshTitleInfo();
  EXPECT_EQ(main->topBar()->lab_gold->text(), "7");
  EXPECT_EQ(first.localStorage.Gold, 42) << "the first run's state is its own";
}

}  // namespace
}  // namespace mervalo

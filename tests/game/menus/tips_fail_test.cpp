// The level-failed dialog's three ways on, in the running scene.
#include "game/menus/tips_fail.h"

#include <gtest/gtest.h>

#include "../economy/reward_fixture.h"

namespace mervalo {
namespace {

class TipsFailTest : public testing::RewardScreen {
 protected:
  // Includes the tiles in the tray, so moving tiles between tray and board leaves it unchanged and
  // giving up the deal brings it to 0.
  std::size_t tilesDealt() const { return layer->board().tiles().size(); }
  // Asks for both halves of the change, so a menu shown over a board that is still active doesn't
  // count.
  bool onMenu() const { return main->menuScreen()->activeSelf() && !main->boardScreen()->activeSelf(); }
};

// Starting the level costs one of the 5 units, so 4 are left when it is lost. Continue takes three
// tiles back from the full tray, 7 to 4, without touching the energy, while retry spends another
// unit, leaving 3, and deals 21 tiles again. Home and the mask clear the board and keep the 4.
TEST_F(TipsFailTest, EachWayOnLeavesTheBoardAndEnergyAsItSays) {
  enum class Way { Watched, VideoFailed, Retry, Home, Mask };
  struct Case {
    const char* name;
    Way way;
    std::size_t trayAfter;
    bool openAfter;
    bool menuAfter;
    int energyAfter;
    std::size_t tilesAfter;  // the deal on the board, tray included: 0 once it is given up
  };
  const Case cases[] = {
      {"continue after a video", Way::Watched, 4, false, false, 4, 21},
      {"continue, the video failed", Way::VideoFailed, 7, true, false, 4, 21},
      {"retry", Way::Retry, 0, false, false, 3, 21},
      {"back to home", Way::Home, 0, false, true, 4, 0},
      {"mask tap gives up", Way::Mask, 0, false, true, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.take();
    setEnergy(5);
    loseLevel(4);
    ASSERT_TRUE(dialogShowing("TipsFail"));
    ASSERT_EQ(tray().size(), 7u);
    switch (c.way) {
      case Way::Watched:
      case Way::VideoFailed:
        press("Canvas/Tips/TipsFail/btn_continue");
        // The same press covers both cases; the answer alone decides whether tiles come back or
        // the dialog stays open with its tray of 7.
        answerVideo(c.way == Way::Watched);
        break;
      case Way::Retry:
        press("Canvas/Tips/TipsFail/btn_retry");
        break;
      case Way::Home:
        press("Canvas/Tips/TipsFail/btn_home");
        break;
      case Way::Mask:
        tapMask();
        break;
    }
    run(0.5);
    EXPECT_EQ(dialogShowing("TipsFail"), c.openAfter);
    EXPECT_EQ(onMenu(), c.menuAfter);
    EXPECT_EQ(tray().size(), c.trayAfter);
    EXPECT_EQ(energy(), c.energyAfter);
    EXPECT_EQ(tilesDealt(), c.tilesAfter);
    EXPECT_EQ(layer->LevelIndex, 4) << "the board keeps the level it lost";
    if (c.way == Way::VideoFailed) {
      EXPECT_EQ(labelText("Canvas/TipsText/lab_text"), "The AD failed to play. Please try again later");
    }
    if (c.way == Way::Watched) {
      // The tray held 4 after the continue, so one more tile makes 5 and shows that the board
      // takes taps again.
      tapPicture(0);  // play goes on with the tiles that came back
      run(0.5);
      EXPECT_EQ(tray().size(), 5u);
    }
    tips().hideAll();
    main->showScene(SceneType::Main, 0);
    run(2);
  }
}

// Continue takes back up to three tiles, so with two in the tray it must stop at empty. All 21
// tiles are still in the deal afterwards.
TEST_F(TipsFailTest, ContinueWithFewerThanThreeTrayTilesTakesBackWhatThereIs) {
  startFlat(21, 7, 4);
  tapPicture(0);
  tapPicture(1);
  run(0.5);
  // Opened by hand, as two tiles don't fill the tray and the level isn't lost.
  fail().show();
  press("Canvas/Tips/TipsFail/btn_continue");
  answerVideo(true);
  run(0.5);
  EXPECT_TRUE(tray().empty());
  EXPECT_EQ(layer->board().tiles().size(), 21u);
  EXPECT_FALSE(dialogShowing("TipsFail"));
}

// Losing the level uses the single unit, so retry can't pay and opens the energy offer. The fail
// dialog has to stay until the offer is settled: a video restarts the level with 21 tiles, and
// leaving by the mask gives it up, with no tiles and the menu showing.
TEST_F(TipsFailTest, RetryWithoutEnergyWaitsForTheEnergyOffer) {
  struct Case {
    const char* name;
    bool watched;  // else the player leaves the energy offer by the mask
    bool menuAfter;
    int energyAfter;
  };
  const Case cases[] = {
      {"a video pays the retry", true, false, 1},
      {"leaving the offer gives up the level", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.take();
    setEnergy(1);
    loseLevel(4);
    ASSERT_EQ(energy(), 0);
    press("Canvas/Tips/TipsFail/btn_retry");
    run(0.3);
    ASSERT_TRUE(dialogShowing("TipsNoSpirit"));
    EXPECT_TRUE(dialogShowing("TipsFail")) << "the fail dialog waits under the offer";
    if (c.watched) {
      press("Canvas/Tips/TipsNoSpirit/btn_get");
      answerVideo(true);
    } else {
      tapMask();
    }
    run(0.5);
    EXPECT_FALSE(dialogShowing("TipsNoSpirit"));
    EXPECT_FALSE(dialogShowing("TipsFail"));
    // The parent of both dialogs must be off as well, not just the dialogs in it.
    EXPECT_FALSE(scene.find("Canvas/Tips")->activeSelf());
    EXPECT_EQ(onMenu(), c.menuAfter);
    EXPECT_EQ(energy(), c.energyAfter);
    // The stored count has to match the one in memory, or the unit would differ after a restart.
    EXPECT_EQ(prefs.getInt("Spirit"), c.energyAfter);
    EXPECT_EQ(tilesDealt(), c.menuAfter ? 0u : 21u);
    EXPECT_TRUE(tray().empty()) << (c.menuAfter ? "the board is given up" : "the level starts over");
    main->showScene(SceneType::Main, 0);
    run(2);
  }
}

}  // namespace
}  // namespace mervalo

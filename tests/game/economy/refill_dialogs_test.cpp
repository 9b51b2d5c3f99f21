// The two refill offers in the running scene: a video for gold, a video for energy from the day's allowance.
#include <gtest/gtest.h>

#include "game/menus/tips_text.h"
#include "reward_fixture.h"

namespace mervalo {
namespace {

using testing::RewardScreen;

constexpr const char* kNoAd = "The AD failed to play. Please try again later";
constexpr const char* kSpiritMax = "Chance has been used up";

class RefillDialogs : public RewardScreen {
 protected:
  // Gives empty text while the toast is hidden, so an old message still in the label is not taken
  // for a shown one.
  std::string toast() {
    return main->toast()->node().activeInHierarchy() ? labelText("Canvas/TipsText/lab_text") : std::string();
  }
};

TEST_F(RefillDialogs, GoldOfferOpensForAnAidTooDearAndPaysOnlyForAWatchedVideo) {
  struct Case {
    const char* name;
    bool watched;
    int goldAfter;
    bool openAfter;
    const char* toast;
  };
  // A watched video adds 60 gold, 40 to 100, and closes the offer. A failed one leaves the 40,
  // keeps the offer open for another try and shows the toast.
  const Case cases[] = {
      {"watched", true, 100, false, ""},
      {"failed", false, 40, true, kNoAd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startFlat(6, 2);
    // Two different pictures go to the tray, where they cannot match. The count of 2 at the end
    // then shows that the hint moved nothing.
    tapPicture(0);
    tapPicture(1);
    run(0.5);
    // Memory and store are set together, and the title is refreshed so that the bar starts from
    // the same 40 that is checked later.
    state().localStorage.Gold = 40;
    prefs.setInt("Gold", 40);
    main->refreshTitleInfo();
    press("Canvas/GameMgr/UIGame/btn_tip");
    run(0.3);
    ASSERT_TRUE(dialogShowing("TipsNoGold"));
    EXPECT_EQ(gold(), 40) << "nothing charged for the hint";

    press("Canvas/Tips/TipsNoGold/btn_get");
    EXPECT_EQ(videosAsked(), 1);
    answerVideo(c.watched);
    answerVideo(c.watched);  // a host that repeats itself pays nothing more
    run(0.3);
    EXPECT_EQ(gold(), c.goldAfter);
    EXPECT_EQ(prefs.getInt("Gold"), c.goldAfter);
    EXPECT_EQ(labelText("Canvas/MainBG/Title/Gold/Value"), std::to_string(c.goldAfter));
    EXPECT_EQ(dialogShowing("TipsNoGold"), c.openAfter);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(tray().size(), 2u) << "the hint is not applied by itself";
    tips().hideAll();
    // videosAsked() counts the host's recorded calls, so they are cleared for the next round to
    // expect 1 again.
    fakeHost.calls.clear();
    run(2);
  }
}

TEST_F(RefillDialogs, EnergyOfferStartsTheWaitingLevelOnceAfterAWatchedVideo) {
  setEnergy(0);
  setAllowance(20);
  // With no energy the level does not start; the start waits in the dialog until energy is
  // granted.
  main->showScene(SceneType::Game, 3);
  ASSERT_TRUE(dialogShowing("TipsNoSpirit"));
  EXPECT_FALSE(onBoard());
  EXPECT_EQ(labelText("Canvas/Tips/TipsNoSpirit/lab_str"), "Remaining times:20");

  press("Canvas/Tips/TipsNoSpirit/btn_get");
  EXPECT_EQ(prefs.getInt("ShowADCount"), 19) << "the allowance is spent before the video plays";
  answerVideo(true);
  // The host repeats its answer; a second payment would leave more than 1 unit, and a second start
  // would log the level again.
  answerVideo(true);
  run(0.3);
  EXPECT_TRUE(onBoard());
  EXPECT_EQ(layer->LevelIndex, 3);
  EXPECT_EQ(countLogged("Now Level 3"), 1) << "the waiting start runs once";
  EXPECT_EQ(energy(), 1);
  EXPECT_EQ(prefs.getInt("Spirit"), 1);
  EXPECT_FALSE(dialogShowing("TipsNoSpirit"));
  EXPECT_FALSE(scene.find("Canvas/Tips")->activeSelf());
}

// Taps in one frame ask for one video and spend one of the day's videos, and the offer pays once.
TEST_F(RefillDialogs, TapsWhileAVideoIsAskedForSpendNothingMore) {
  setEnergy(0);
  setAllowance(20);
  main->showScene(SceneType::Game, 3);
  ASSERT_TRUE(dialogShowing("TipsNoSpirit"));
  press("Canvas/Tips/TipsNoSpirit/btn_get");
  // press() lets time pass before it taps, but these taps follow at once, while the first video is
  // still unanswered. Three taps in all take the allowance from 20 to 19, not to 17.
  for (int tap = 0; tap < 2; ++tap) GameSceneTest::tap(*scene.find("Canvas/Tips/TipsNoSpirit/btn_get"));
  EXPECT_EQ(prefs.getInt("ShowADCount"), 19);
  EXPECT_EQ(videosAsked(), 1);
  answerVideo(true);
  run(0.3);
  EXPECT_TRUE(onBoard());
  EXPECT_EQ(energy(), 1) << "two granted, one spent by the waiting start";
}

TEST_F(RefillDialogs, TheDaysLastVideoIsSpentEvenWhenItFailsThenTheOfferOnlySaysSo) {
  setEnergy(0);
  setAllowance(1);
  main->showScene(SceneType::Game, 2);
  press("Canvas/Tips/TipsNoSpirit/btn_get");
  EXPECT_EQ(prefs.getInt("ShowADCount"), 0);
  // The failure gives nothing back: the allowance went from 1 to 0 when the video was asked for
  // and stays there.
  answerVideo(false);
  EXPECT_EQ(toast(), kNoAd);
  EXPECT_TRUE(dialogShowing("TipsNoSpirit"));

  run(2);
  press("Canvas/Tips/TipsNoSpirit/btn_get");
  EXPECT_EQ(toast(), kSpiritMax);
  // The host's calls were not cleared, so 1 is still the first video and the second press asked
  // for none.
  EXPECT_EQ(videosAsked(), 1) << "no video once the day's are used";
  EXPECT_EQ(energy(), 0);
  EXPECT_FALSE(onBoard());

  tips().hideAll();
  main->showScene(SceneType::Game, 2);
  EXPECT_EQ(labelText("Canvas/Tips/TipsNoSpirit/lab_str"), "Remaining times:0");
}

TEST_F(RefillDialogs, LeavingTheEnergyOfferFromTheMenuDropsTheStartAndStaysInTheMenu) {
  setEnergy(0);
  main->showScene(SceneType::Game, 2);
  ASSERT_TRUE(dialogShowing("TipsNoSpirit"));
  // Closing the offer by the mask must also discard the waiting start, or the level could begin
  // later without the player asking for it.
  tapMask();
  run(0.3);
  EXPECT_FALSE(dialogShowing("TipsNoSpirit"));
  EXPECT_TRUE(main->menuScreen()->activeSelf());
  EXPECT_EQ(energy(), 0);
  EXPECT_FALSE(logged("Now Level 2"));
}

TEST_F(RefillDialogs, ArabicEnergyOfferShowsTheAllowanceInWesternDigits) {
  setEnergy(0);
  setAllowance(17);
  state().Language = "Qatar";
  main->showScene(SceneType::Game, 2);
  const std::string line = labelText("Canvas/Tips/TipsNoSpirit/lab_str");
  // The digits must appear as plain "17" inside the translated line. The check after it rules out
  // the English sentence, which would pass this one too.
  EXPECT_NE(line.find("17"), std::string::npos) << line;
  EXPECT_NE(line, "Remaining times:17");
}

}  // namespace
}  // namespace mervalo

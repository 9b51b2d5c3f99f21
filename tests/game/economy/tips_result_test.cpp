// The reward dialog in the running scene: what a win pays, when, and that it pays once.
#include "game/economy/tips_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../data/batch_recording_store.h"
#include "engine/scene/image.h"
#include "reward_fixture.h"

namespace mervalo {
namespace {

// Adds a payout table with recognisable amounts to the win screen, and helpers that set the
// player's progress and work out what a row should have paid.
class TipsResultTest : public testing::RewardScreen {
 protected:
  // The base SetUp has to run first, since the table is written over whatever state it leaves.
  void SetUp() override {
    RewardScreen::SetUp();
    // Every row and currency pays its own amount, so a balance tells which row paid it.
    auto& rows = state().MoneyInfo;
    // Row r pays r + 1 plus a quarter per currency index, so within one currency neighbouring rows
    // differ by 1. Quarters are exact in a float, so the amounts themselves carry no rounding.
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int i = 0; i < kCurrencyCount; ++i)
        rows[r].amounts[static_cast<std::size_t>(i)] =
            static_cast<float>(r + 1) + 0.25f * static_cast<float>(i);
  }
  // Levels count from 0 and MaxLevel is the next one to clear, so winning level maxLevel is a
  // first clear and a lower one is a replay. LevelStar gets maxLevel + 1 entries to have one at
  // that index too. MaxLevel goes to memory and to the store, so that both agree before the win.
  void setRecord(int maxLevel) {
    Public& pub = state();
    pub.localStorage.MaxLevel = maxLevel;
    pub.localStorage.LevelStar.assign(static_cast<std::size_t>(maxLevel) + 1, 3);
    prefs.setInt("MaxLevel", maxLevel);
  }
  // Repeats the formula from SetUp, so the two must change together. Row 2 in USD gives 3.00. Not
  // meant for the -1 that marks a case without payment.
  static float rowAmount(int row, std::string_view code) {
    return static_cast<float>(row + 1) + 0.25f * static_cast<float>(currencyIndex(code));
  }
  // Counts active children, which leaves out the inactive template that stays under the node when
  // no icon flies.
  int flyingIcons() const {
    int shown = 0;
    for (const auto& icon : scene.find("Canvas/ResultMoneyEffect")->children())
      shown += icon->activeSelf() ? 1 : 0;
    return shown;
  }
};

// The levels-left text follows the record as it stands when the dialog opens, with the level just
// won added: 5 - (maxLevel + 1) % 5 gives 4 for 0 and 5 for 4. Cash comes from the row at
// MaxLevel, and level 299 pays none because it is the last.
TEST_F(TipsResultTest, CashIsPaidAtOpeningForAFirstClearOtherThanTheLast) {
  struct Case {
    const char* name;
    bool cash;
    int level, maxLevel;
    int row;  // the table row paid; -1: nothing
    const char* money;
    const char* levelsLeft;
  };
  const Case cases[] = {
      {"first clear of the first level", true, 0, 0, 0, "1.00$", "4 levels left to get more"},
      {"first clear, row of MaxLevel", true, 4, 4, 4, "5.00$", "5 levels left to get more"},
      {"replay pays nothing", true, 2, 6, -1, "0$", "3 levels left to get more"},
      {"the last level pays nothing", true, 299, 299, -1, "0$", "5 levels left to get more"},
      {"out of cash mode", false, 0, 0, -1, nullptr, "4 levels left to get more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the store so that a Money key found later was written by this case's win.
    prefs.deleteAll();
    fakeHost.calls.clear();
    state().isWangzhuan = c.cash;
    setRecord(c.maxLevel);
    setEnergy(5);
    std::map<std::string_view, float> before;
    // Taken from memory, as the store has just been emptied. Balances may still hold what earlier
    // cases paid, so the check below is on the difference and not on a fixed sum.
    for (std::string_view code : {"USD", "JPY", "QAR"}) before[code] = state().cashBalances.get(code);
    winLevel(c.level);
    ASSERT_TRUE(dialogShowing("TipsResult"));
    EXPECT_EQ(interstitials(), 1) << "every opening asks for one";
    EXPECT_EQ(scene.find("Canvas/Tips/TipsResult/Normal")->activeSelf(), !c.cash);
    EXPECT_EQ(scene.find("Canvas/Tips/TipsResult/Wangzhuan")->activeSelf(), c.cash);
    EXPECT_EQ(labelText("Canvas/Tips/TipsResult/lab_str"), c.levelsLeft);
    for (std::string_view code : {"USD", "JPY", "QAR"}) {
      const std::string key = "Money" + std::string(code);
      if (!c.cash) {
        EXPECT_FALSE(prefs.hasKey(key)) << code;
        continue;
      }
      ASSERT_TRUE(prefs.hasKey(key)) << code << ": written even when nothing is won";
      EXPECT_FLOAT_EQ(prefs.getFloat(key), before[code] + (c.row < 0 ? 0.0f : rowAmount(c.row, code)))
          << code;
    }
    // The prefix leaves the later arguments open. The event is expected in cash mode even when the
    // win pays nothing.
    EXPECT_EQ(fakeHost.count("LogEventForTrackLuckBalance(50,"), c.cash ? 1 : 0);
    if (c.money) {
      EXPECT_EQ(labelText("Canvas/Tips/TipsResult/Wangzhuan/lab_money"), c.money);
    }
    // Closes the dialog and returns to the menu, with time for the change to finish, so the next
    // case doesn't start on this one's board.
    tips().hideAll();
    main->showScene(SceneType::Main, 0);
    run(4);
  }
  state().isWangzhuan = false;
}

// The dialog pays the cash as it opens and the board then stores the new record: a kill between two
// transactions kept a reward for a level still to be won, and the next win of it paid the row again.
TEST_F(TipsResultTest, AFirstClearStoresItsCashAndTheNewRecordInOneTransaction) {
  Public& pub = state();
  pub.isWangzhuan = true;
  setRecord(2);
  setEnergy(5);
  testing::BatchRecordingStore recorder;
  // Fills the inner store directly, past the recorder, so that its batches hold the game's own
  // writes and not this copy.
  for (const auto& [key, value] : prefs.snapshot())
    recorder.inner.setMany(std::vector<PrefEntry>{{key, value}});
  pub.record().bind(recorder, log);
  winLevel(2);
  // The recorder is a local, so the record must be bound back to prefs before the test ends.
  pub.record().bind(prefs, log);
  pub.isWangzhuan = false;
  ASSERT_TRUE(dialogShowing("TipsResult"));
  std::vector<std::string> win;
  // Picks the last batch that has MaxLevel; the cash and the stars must then be found in that same
  // batch, since being stored somewhere else wouldn't prove one transaction.
  for (const auto& batch : recorder.batches)
    if (std::find(batch.begin(), batch.end(), "MaxLevel") != batch.end()) win = batch;
  ASSERT_FALSE(win.empty()) << "the win was stored";
  for (const char* key : {"LevelStar", "MoneyUSD", "MoneyJPY", "MoneyQAR"})
    EXPECT_NE(std::find(win.begin(), win.end(), key), win.end()) << key << " with MaxLevel";
  // Clearing level 2 moves the record to 3, while the cash comes from row 2, the record before the
  // win: 3.00 in USD.
  EXPECT_EQ(recorder.inner.getInt("MaxLevel"), 3);
  EXPECT_FLOAT_EQ(recorder.inner.getFloat("MoneyUSD"), rowAmount(2, "USD"));
}

// Going on spends the next level's unit and pays the gold won: one transaction, by either way to energy.
TEST_F(TipsResultTest, GoingOnStoresTheUnitSpentAndTheGoldWonInOneTransaction) {
  struct Case {
    const char* name;
    int energy;  // after the win's own unit
    bool video;  // the out-of-energy offer's video first
  };
  const Case cases[] = {{"with energy left", 2, false}, {"through the energy video", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setRecord(4);
    // One unit more than the case names, because playing the level to be won spends one.
    setEnergy(c.energy + 1);
    setAllowance(5);
    state().localStorage.Gold = 0;
    prefs.setInt("Gold", 0);
    winLevel(4);
    testing::BatchRecordingStore recorder;
    for (const auto& [key, value] : prefs.snapshot())
      recorder.inner.setMany(std::vector<PrefEntry>{{key, value}});
    // Bound after the win, so the batches start with what going on writes and the win's own
    // transaction stays out.
    state().record().bind(recorder, log);
    tapMask();
    run(0.5);
    if (c.video) {
      press("Canvas/Tips/TipsNoSpirit/btn_get");
      recorder.batches.clear();  // the allowance is spent as the video is asked for, on its own
      answerVideo(true);
      run(0.5);
    }
    state().record().bind(prefs, log);
    EXPECT_EQ(recorder.inner.getInt("Gold"), result().RandomGold);
    std::vector<std::string> paid;
    for (const auto& batch : recorder.batches)
      if (std::find(batch.begin(), batch.end(), "Gold") != batch.end()) paid = batch;
    EXPECT_NE(std::find(paid.begin(), paid.end(), "Spirit"), paid.end()) << "the unit spent with the gold";
    // Both cases end at 1: 2 less the next level's unit, or the video's way from 0, which also
    // leaves 1 once the next level has begun.
    EXPECT_EQ(recorder.inner.getInt("Spirit"), c.video ? 1 : c.energy - 1);
    // Brings prefs up to what the recorder received, as the game's memory has moved on and the
    // next case reads from prefs again.
    for (const auto& [key, value] : recorder.inner.snapshot())
      prefs.setMany(std::vector<PrefEntry>{{key, value}});
    main->showScene(SceneType::Main, 0);
    run(4);
  }
}

// Each way is triggered more than once, by a second tap, a close during the shrinking or a
// repeated video answer, and must still pay and spend once. With 20 drawn, the mask or the button
// takes the gold from 10 to 30, and the video, which pays three times the draw, to 70.
TEST_F(TipsResultTest, GoingOnSpendsAUnitBuildsTheNextLevelAndPaysTheGoldOnce) {
  enum class Way { Mask, Next, Video };
  struct Case {
    const char* name;
    Way way;
    int times;  // of the gold drawn
  };
  const Case cases[] = {{"mask", Way::Mask, 1}, {"next button", Way::Next, 1}, {"video", Way::Video, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setRecord(7);
    // Exactly enough for the level won and the next one, so a second start would have no unit to
    // take.
    setEnergy(2);
    state().localStorage.Gold = 10;
    prefs.setInt("Gold", 10);
    winLevel(7);
    const int drawn = result().RandomGold;
    ASSERT_GE(drawn, 15);
    ASSERT_LE(drawn, 25);
    EXPECT_EQ(labelText("Canvas/Tips/TipsResult/Normal/lab_gold0"), "+" + std::to_string(drawn));
    EXPECT_EQ(gold(), 10) << "the gold waits for the next level";
    switch (c.way) {
      case Way::Mask:
        tapMask();
        tapMask();
        break;
      case Way::Next:
        press("Canvas/Tips/TipsResult/btn_next");
        // Stops while the dialog is still shrinking, so the close() below reaches it before it is
        // gone.
        run(0.05);
        result().close();  // a second tap while it shrinks
        break;
      case Way::Video:
        press("Canvas/Tips/TipsResult/btn_get");
        answerVideo(true);
        answerVideo(true);
        result().close();
        break;
    }
    run(0.5);
    EXPECT_FALSE(dialogShowing("TipsResult"));
    EXPECT_EQ(gold(), 10 + c.times * drawn);
    EXPECT_EQ(prefs.getInt("Gold"), 10 + c.times * drawn);
    EXPECT_EQ(energy(), 0) << "one unit for the winning level, one for the next";
    EXPECT_TRUE(onBoard());
    EXPECT_EQ(layer->LevelIndex, 8);
    EXPECT_EQ(layer->board().tiles().size(), 3u);
    main->showScene(SceneType::Main, 0);
    run(4);
  }
}

// A failed video must not use up the dialog's one payment: the mask tap afterwards still pays the
// plain draw and goes on to level 4.
TEST_F(TipsResultTest, AFailedVideoLeavesTheDialogOpenAndTheNormalWayStillWorks) {
  setRecord(3);
  setEnergy(3);
  winLevel(3);
  const int drawn = result().RandomGold;
  press("Canvas/Tips/TipsResult/btn_get");
  answerVideo(false);
  EXPECT_TRUE(dialogShowing("TipsResult"));
  EXPECT_EQ(labelText("Canvas/TipsText/lab_text"), "The AD failed to play. Please try again later");
  tapMask();
  run(0.5);
  EXPECT_EQ(gold(), drawn);
  EXPECT_EQ(layer->LevelIndex, 4);
}

TEST_F(TipsResultTest, WithoutEnergyTheOfferOpensAndItsVideoStartsTheNextLevelWithTheGold) {
  setRecord(5);
  // The win takes the single unit, so going on finds none and has to open the offer.
  setEnergy(1);
  winLevel(5);
  ASSERT_EQ(energy(), 0);
  const int drawn = result().RandomGold;
  tapMask();
  run(0.5);
  ASSERT_TRUE(dialogShowing("TipsNoSpirit")) << "the offer stays up after the reward dialog has shrunk";
  EXPECT_FALSE(dialogShowing("TipsResult"));
  // The gold is held back until the next level really starts; the offer alone pays nothing.
  EXPECT_EQ(gold(), 0);
  press("Canvas/Tips/TipsNoSpirit/btn_get");
  answerVideo(true);
  answerVideo(true);
  run(0.5);
  EXPECT_EQ(energy(), 1);
  EXPECT_EQ(gold(), drawn) << "paid once";
  EXPECT_EQ(layer->LevelIndex, 6);
  EXPECT_EQ(layer->board().tiles().size(), 3u);
  EXPECT_FALSE(scene.find("Canvas/Tips")->activeSelf());
}

TEST_F(TipsResultTest, AfterTheLastLevelTheGoldIsPaidAndThePlayerGoesHomeWithoutSpending) {
  setRecord(299);
  // One unit is left after the win, enough for another level, so an unchanged 1 shows that going
  // home takes none and not that there was none to take.
  setEnergy(2);
  winLevel(299);
  ASSERT_EQ(energy(), 1);
  const int drawn = result().RandomGold;
  tapMask();
  run(0.5);
  EXPECT_EQ(gold(), drawn);
  EXPECT_EQ(energy(), 1);
  EXPECT_TRUE(main->menuScreen()->activeSelf());
  EXPECT_FALSE(main->boardScreen()->activeSelf());
  // Levels run from 0 to 299, so 300 means all of them are cleared.
  EXPECT_EQ(state().localStorage.MaxLevel, 300);
}

// All three cases are first clears, so in cash mode there is money to show and the way taken
// decides whether it flies. The number of icons may vary between 15 and 20.
TEST_F(TipsResultTest, MoneyFliesToTheTopBarOnlyInCashModeAndOnlyOnTheNormalWay) {
  struct Case {
    const char* name;
    bool cash;
    bool video;
    bool flies;
  };
  const Case cases[] = {
      {"cash, normal way", true, false, true},
      {"cash, video", true, true, false},
      {"no cash", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state().isWangzhuan = c.cash;
    setRecord(1);
    setEnergy(5);
    winLevel(1);
    if (c.video) {
      press("Canvas/Tips/TipsResult/btn_get");
      answerVideo(true);
    } else {
      tapMask();
    }
    // Early enough to catch the icons in the air; the longer run below lets them land and be
    // removed.
    run(0.1);
    const int flying = flyingIcons();
    if (c.flies) {
      EXPECT_GE(flying, 15);
      EXPECT_LE(flying, 20);
    } else {
      EXPECT_EQ(flying, 0);
    }
    run(1.0);
    EXPECT_EQ(flyingIcons(), 0) << "every icon is gone once it arrived";
    EXPECT_EQ(scene.find("Canvas/ResultMoneyEffect")->childCount(), 1u) << "only the template is left";
    main->showScene(SceneType::Main, 0);
    run(4);
  }
  state().isWangzhuan = false;
}

// The card is set before the win, so the dialog opens with it: 0 shows the money picture, 1 the
// picture of the second card.
TEST_F(TipsResultTest, TheMoneyPictureFollowsThePayoutCard) {
  state().isWangzhuan = true;
  for (int card : {0, 1}) {
    SCOPED_TRACE(card);
    state().DoubleWangzhuanType = card;
    setRecord(2);
    setEnergy(5);
    winLevel(2);
    const Image* pay = scene.find("Canvas/Tips/TipsResult/Wangzhuan/PayHolder/pay")->getComponent<Image>();
    EXPECT_EQ(pay->texture, card == 0 ? "art/ui/money_02.png" : "art/ui/card_02_2.png");
    tips().hideAll();
    main->showScene(SceneType::Main, 0);
    run(4);
  }
  state().isWangzhuan = false;
  state().DoubleWangzhuanType = 0;
}

}  // namespace
}  // namespace mervalo

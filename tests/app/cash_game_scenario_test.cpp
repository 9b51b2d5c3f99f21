// A whole game in cash mode through the scripted mode, as a player plays it: three levels won, the
// balances they paid checked against the currency table, gold refilled by a video, the cash dialog, a
// payout card picked and changed, and a restart over the same saves that finds everything as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/headless_game.h"
#include "app/scripted_game.h"
#include "game/data/public.h"
#include "runtime/game_script_target.h"
#include "runtime/script_runner.h"
#include "runtime/scripted_player.h"

namespace mervalo {
namespace {

class CashGameScenario : public testing::ScriptedGame {
 protected:
  // The game as a player in cash mode starts it, with every video watched to the end.
  void start() {
    AppOptions options = testing::headlessOptions(dataDir, 5);
    options.attribution = "1";
    options.ads = "s";
    ScriptedGame::start(options);
    send("wait 14");  // loading done, and the host's status has switched cash mode on
  }

  // Where a finger lands on the mask beside any dialog.
  void tapMask() { send("tap-at 60 1860"); }
  // The desktop host's video: it loads for a second, plays five, then its close button pays.
  void watchVideo() {
    send("wait 6.5");
    send("tap Canvas/DesktopAdvert/btn_close");
    send("wait 0.5");
  }

  // Plays the level on the board until its reward dialog shows.
  void winTheBoard() {
    nlohmann::json s = state();
    for (int picks = 0; picks < 400 && s["dialog"] == ""; ++picks) {
      const int id = scripted::choose(s);
      ASSERT_GE(id, 0) << s.dump();
      send("tile " + std::to_string(id));
      send("wait 0.4");
      s = state();
    }
    ASSERT_EQ(s["dialog"], "TipsResult") << "the bot lost level " << s["level"];
  }
};

TEST_F(CashGameScenario, ThreeLevelsGoldByVideoCashDialogAndPayoutCardSurviveARestart) {
  start();
  ASSERT_TRUE(state()["wangzhuan"]);
  const auto& table = app->runtime().state().MoneyInfo;
  ASSERT_GE(table.size(), 3u);

  send("play 0");
  send("wait 1");
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    winTheBoard();
    const nlohmann::json s = state();
    for (const char* code : {"USD", "JPY", "QAR"}) {
      float expected = 0;
      for (int row = 0; row <= level; ++row) expected += table[static_cast<std::size_t>(row)].amount(code);
      EXPECT_NEAR(s["balances"][code].get<float>(), expected, 1e-3f * (1 + expected)) << code;
    }
    send("wait 3.5");  // the interstitial the dialog asked for
    tapMask();         // on to the next level
    send("wait 1");
  }
  nlohmann::json s = state();
  EXPECT_EQ(s["maxLevel"], 3);
  EXPECT_EQ(s["level"], 3);
  const int goldAfterWins = s["gold"];
  EXPECT_GE(goldAfterWins, 3 * 15);
  EXPECT_LE(goldAfterWins, 3 * 25);

  // The hint costs more than three wins pay: the gold offer, and its video.
  send("tap Canvas/GameMgr/UIGame/btn_tip");
  send("wait 0.5");
  ASSERT_EQ(state()["dialog"], "TipsNoGold");
  send("tap Canvas/Tips/TipsNoGold/btn_get");
  watchVideo();
  s = state();
  EXPECT_EQ(s["gold"], goldAfterWins + 60);
  EXPECT_EQ(s["dialog"], "");

  // The cash dialog from the top bar shows the dollar balance.
  send("tap Canvas/MainBG/Title/title_money");
  send("wait 0.5");
  ASSERT_EQ(state()["dialog"], "TipsMoney");
  tapMask();
  send("wait 3.5");
  EXPECT_EQ(state()["dialog"], "");

  // The payout card from the toolbar: the second card picked, then changed to the first.
  send("tap Canvas/GameMgr/UIGame/btn_kabao");
  send("wait 0.5");
  ASSERT_EQ(state()["dialog"], "ChoosePay");
  send("tap Canvas/Tips/ChoosePay/Choose/btn_choose2");
  send("wait 0.5");
  s = state();
  EXPECT_EQ(s["card"], 1);
  EXPECT_EQ(s["chooseType"], 1);
  send("tap Canvas/Tips/ChoosePay/Change/btn_change");
  send("wait 0.5");
  EXPECT_EQ(state()["chooseType"], 0);
  send("tap Canvas/Tips/ChoosePay/Choose/btn_choose1");
  send("wait 0.5");
  s = state();
  EXPECT_EQ(s["card"], 0);
  EXPECT_EQ(s["chooseType"], 1);
  tapMask();
  send("wait 0.5");
  EXPECT_EQ(state()["dialog"], "");

  const nlohmann::json before = state();
  stop();
  start();
  const nlohmann::json after = state();
  for (const char* key : {"maxLevel", "stars", "gold", "balances", "card", "chooseType"})
    EXPECT_EQ(after[key], before[key]) << key;
  EXPECT_EQ(after["spirit"], before["spirit"]);
}

}  // namespace
}  // namespace mervalo

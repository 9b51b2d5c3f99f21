// Levels played through the scripted mode's tile command, as a driver program would: read the state, tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/game_app.h"
#include "app/headless_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/public.h"
#include "runtime/game_script_target.h"
#include "runtime/script_runner.h"
#include "runtime/scripted_player.h"

namespace mervalo {
namespace {

// Plays whole levels in a headless game by sending script lines and reading the JSON answers, with
// the picking left to the scripted player. The fixture boots the game with a fixed seed and waits
// until the menu is up. A test then starts a level, reads the state, picks a tile from it, and
// reads the state again, since every choice is made from the last snapshot. Time passes for the
// game through the wait lines, which is why each check on a dialog follows one.
class BoardScenario : public testing::HeadlessGameTest {
 protected:
  BoardScenario() : HeadlessGameTest(4) {}
  void SetUp() override {
    HeadlessGameTest::SetUp();
    if (HasFatalFailure()) return;
    send("wait 12");
  }

  // Runs a line that must succeed: an error or no answer marks the test as failed but does not
  // stop it, and the caller gets whatever JSON there is, null if nothing came back.
  nlohmann::json send(const std::string& line) {
    auto answer = runScriptLine(*target, line, ++lineNumber);
    EXPECT_TRUE(answer && !answer->failed) << line << ": " << (answer ? answer->json.dump() : "");
    return answer ? answer->json : nlohmann::json();
  }
  // True only when the line was answered with an error. A line with no answer at all counts as not
  // refused.
  bool refused(const std::string& line) {
    auto answer = runScriptLine(*target, line, ++lineNumber);
    return answer && answer->failed;
  }

  // Raised before each line by send() and refused() alike, so the first line sent is number 1.
  int lineNumber = 0;
};

TEST_F(BoardScenario, FirstLevelPlayedToAWinOpensTheResultAndRecordsIt) {
  send("play 0");
  send("wait 1");
  nlohmann::json state = send("state");
  ASSERT_EQ(state["scene"], "Game");
  ASSERT_EQ(state["level"], 0);
  ASSERT_FALSE(state["tiles"].empty());
  // The wait of 0.4 s after each pick outlasts the 0.3 s end check, so a dialog opened by the last
  // pick is seen before another tile is chosen. The limit of 400 picks ends the loop if the level
  // never does.
  for (int picks = 0; picks < 400 && state["dialog"] == ""; ++picks) {
    const int id = scripted::choose(state);
    ASSERT_GE(id, 0) << state.dump();
    send("tile " + std::to_string(id));
    send("wait 0.4");
    state = send("state");
  }
  EXPECT_EQ(state["dialog"], "TipsResult");
  EXPECT_EQ(state["maxLevel"], 1);
  // The fresh record is one entry, 0. The win turns it into 3 and adds a 0 for the level it
  // unlocks, in step with maxLevel going from 0 to 1.
  EXPECT_EQ(state["stars"], nlohmann::json::array({3, 0}));
  EXPECT_EQ(state["progress"], 1.0);
  EXPECT_TRUE(state["tiles"].empty());
  EXPECT_TRUE(state["tray"].empty());
  const auto log = send("log")["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "胜利"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "LogEvent: level_play1"), log.end());
}

TEST_F(BoardScenario, FillingTheTrayOpensTheFailDialog) {
  send("play 60");
  send("wait 1");
  nlohmann::json state = send("state");
  // No wait between the picks: all seven tiles are in the tray before the end check has had its
  // 0.3 s, so the full tray can be seen with no dialog yet.
  for (int picks = 0; picks < 7; ++picks) {
    const int id = scripted::chooseNew(state);
    ASSERT_GE(id, 0) << state.dump();
    send("tile " + std::to_string(id));
    state = send("state");
  }
  EXPECT_EQ(state["tray"].size(), 7u);
  EXPECT_EQ(state["dialog"], "") << "the end check waits 0.3 s";
  send("wait 0.4");
  state = send("state");
  EXPECT_EQ(state["dialog"], "TipsFail");
  const auto log = send("log")["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "失败"), log.end());
  EXPECT_EQ(state["maxLevel"], 0);
}

// A level started by the script while an end dialog is open: the dialog goes without its own action (the
// win dialog's would start the next level) and the board is the new level's.
TEST_F(BoardScenario, PlayClosesTheOpenDialogFirst) {
  struct Case {
    const char* dialog;
    int level;  // where the dialog opens
  };
  const Case cases[] = {{"TipsResult", 0}, {"TipsFail", 60}};
  for (const Case& c : cases) {
    send("play " + std::to_string(c.level));
    send("wait 3");  // past the interstitial the last win asked for
    nlohmann::json state = send("state");
    for (int picks = 0; picks < 400 && state["dialog"] == ""; ++picks) {
      // Level 0 has to be won and level 60 lost, so the first uses the winning choice and the
      // second the one that filled the tray in the test above.
      const int id = c.level == 0 ? scripted::choose(state) : scripted::chooseNew(state);
      ASSERT_GE(id, 0) << state.dump();
      send("tile " + std::to_string(id));
      send("wait 0.4");
      state = send("state");
    }
    ASSERT_EQ(state["dialog"], c.dialog);

    send("play 0");
    send("wait 1");
    state = send("state");
    EXPECT_EQ(state["dialog"], "") << c.dialog;
    EXPECT_EQ(state["scene"], "Game") << c.dialog;
    // Level 0 tells the two ways apart after a win: had the win dialog's own action run, the board
    // would be level 1.
    EXPECT_EQ(state["level"], 0) << c.dialog;
    EXPECT_EQ(state["tiles"].size(), app->runtime().state().LevelInfo[0].data.size()) << c.dialog;
    EXPECT_TRUE(state["tray"].empty()) << c.dialog;
    EXPECT_FALSE(app->scene().find("Canvas/Tips")->activeSelf()) << c.dialog;
  }
}

TEST_F(BoardScenario, TileCommandRefusesMissingAndCoveredTiles) {
  send("play 20");
  send("wait 1");
  const nlohmann::json state = send("state");
  int locked = -1;
  // Keeps the last covered tile in the list. If there is none, the value stays -1 and the
  // assertion below stops the test.
  for (const auto& t : state["tiles"])
    if (t["locked"]) locked = t["id"];
  ASSERT_GE(locked, 0) << "level 21 has covered tiles";
  EXPECT_TRUE(refused("tile " + std::to_string(locked)));
  EXPECT_TRUE(refused("tile 99999"));
  EXPECT_TRUE(refused("tile -1"));
  // The snapshot from before the refusals still serves, because a refused line must leave the
  // board alone. The tray size of 1 at the end confirms that only this tile moved.
  const int free = scripted::choose(state);
  send("tile " + std::to_string(free));
  EXPECT_TRUE(refused("tile " + std::to_string(free))) << "it is in the tray now";
  EXPECT_EQ(send("state")["tray"].size(), 1u);
}

}  // namespace
}  // namespace mervalo

// The consent gate as a player meets it on a first start and after, through the scripted mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "runtime/game_script_target.h"
#include "app/headless_game.h"
#include "runtime/script_runner.h"
#include "app/scripted_game.h"

namespace mervalo {
namespace {

// Walks through the consent question on first and later starts of the headless game. A test starts
// the game, unticks the box on the loading screen, waits for loading to end and answers the
// question. It then stops the game and starts it again over the same data folder, so the second
// start shows what the first one stored.
class ConsentScenario : public testing::ScriptedGame {
 protected:
  void start() { ScriptedGame::start(testing::headlessOptions(dataDir, 2)); }
};

TEST_F(ConsentScenario, AFirstStartAsksOnceUntickedAndARestartGoesStraightIn) {
  start();
  send("wait 1");
  send("tap Canvas/Loading/privatySelectBut");  // the player unticks the box
  send("wait 9");
  // Only 10 s have passed. The question is looked for again at 13 s, when loading is over.
  EXPECT_FALSE(state()["consentQuestion"]) << "not before loading ends";
  send("wait 3");
  nlohmann::json s = state();
  EXPECT_EQ(s["scene"], "Loading");
  ASSERT_TRUE(s["consentQuestion"]);
  send("tap Canvas/Loading/policyView/Panel/yesBut");
  send("wait 0.1");
  EXPECT_EQ(state()["scene"], "Main");

  stop();
  start();
  send("wait 0.1");
  // line() rather than send(), because this tap is meant to fail and send() is for lines that must
  // succeed.
  auto tap = line("tap Canvas/Loading/privatySelectBut");
  ASSERT_TRUE(tap);
  EXPECT_TRUE(tap->failed) << "no checkbox once consent is stored";
  send("wait 12");
  EXPECT_EQ(state()["scene"], "Main");
}

TEST_F(ConsentScenario, RefusingEndsTheGameAndTheNextStartAsksAgain) {
  start();
  send("wait 1");
  send("tap Canvas/Loading/privatySelectBut");
  send("wait 11");
  ASSERT_TRUE(state()["consentQuestion"]);
  const nlohmann::json refused = send("tap Canvas/Loading/policyView/Panel/noBut");
  // The answer to the tap already reports the quit, with no further wait.
  EXPECT_EQ(refused["quit"], true);
  EXPECT_TRUE(app->quitRequested());

  stop();
  start();
  send("wait 1");
  EXPECT_EQ(send("tap Canvas/Loading/privatySelectBut")["ok"], true) << "the box is there again";
}

}  // namespace
}  // namespace mervalo

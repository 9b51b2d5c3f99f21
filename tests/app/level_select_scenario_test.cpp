// The level select through the scripted mode, on a save that has reached level 41: it opens on that
// level's page, swipes and dots turn pages, an unlocked level starts and a locked one does not.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.h"
#include "runtime/game_script_target.h"
#include "app/headless_game.h"
#include "runtime/script_runner.h"
#include "engine/services/log_sink.h"
#include "platform/sqlite/sqlite_prefs_store.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

class LevelSelectScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = testing::freshDataDir();
    {
      MemoryLog log;
      SqlitePrefsStore::open(dataDir, log)->setInt("MaxLevel", 40);
    }
    app = testing::startHeadlessGame(dataDir, 3);
    ASSERT_TRUE(app);
    target = std::make_unique<GameScriptTarget>(*app);
    send("wait 12");
  }
  void TearDown() override {
    target.reset();
    app.reset();
    fs::remove_all(dataDir);
  }
  nlohmann::json send(const std::string& line) {
    auto answer = runScriptLine(*target, line, ++lineNumber);
    EXPECT_TRUE(answer && !answer->failed) << line << ": " << (answer ? answer->json.dump() : "");
    return answer ? answer->json : nlohmann::json();
  }
  nlohmann::json state() { return send("state"); }

  static constexpr const char* kPages = "Canvas/UIMain/Level/PageView";
  fs::path dataDir;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<GameScriptTarget> target;
  int lineNumber = 0;
};

TEST_F(LevelSelectScenario, OpensOnTheNewestLevelsPageTurnsByDragAndDotsAndStartsOnlyUnlockedLevels) {
  EXPECT_FALSE(state().contains("page")) << "no page while the menu shows";
  send("tap Canvas/UIMain/UI/btn_level");
  send("wait 0.1");
  nlohmann::json s = state();
  EXPECT_EQ(s["maxLevel"], 40);
  EXPECT_EQ(s["page"], 1) << "level 41 is on the second page";

  struct Swipe {
    int dx;
    int page;
  };
  // A swipe left shows the next page; one too short springs back; the strip ends at the last page.
  for (const Swipe c : {Swipe{-400, 2}, Swipe{-400, 3}, Swipe{120, 3}, Swipe{400, 2}, Swipe{-120, 2}}) {
    send(std::string("drag ") + kPages + " " + std::to_string(c.dx));
    send("wait 0.5");
    EXPECT_EQ(state()["page"], c.page) << c.dx;
  }
  send("tap Canvas/UIMain/Level/Dots/Dot8");
  EXPECT_EQ(state()["page"], 8);
  send(std::string("drag ") + kPages + " -600");
  send("wait 0.5");
  EXPECT_EQ(state()["page"], 8) << "nothing beyond the last page";

  // Level 176, the first of page 6, is locked: the tap does nothing.
  send("tap Canvas/UIMain/Level/Dots/Dot5");
  ASSERT_EQ(state()["page"], 5);
  send("tap Canvas/UIMain/Level/PageView/Content/Page5/Level176");
  send("wait 0.5");
  s = state();
  EXPECT_EQ(s["scene"], "Main");
  EXPECT_EQ(s["spirit"], 20);
  EXPECT_EQ(s["page"], 5);

  send("tap Canvas/UIMain/Level/Dots/Dot1");
  send("tap Canvas/UIMain/Level/PageView/Content/Page1/Level41");
  send("wait 0.5");
  s = state();
  EXPECT_EQ(s["scene"], "Game");
  EXPECT_EQ(s["level"], 40);
  EXPECT_EQ(s["spirit"], 19);
  EXPECT_FALSE(s.contains("page"));
}

TEST_F(LevelSelectScenario, BackLeavesTheLevelSelectForTheMenu) {
  send("tap Canvas/UIMain/UI/btn_level");
  send("wait 0.1");
  ASSERT_TRUE(state().contains("page"));
  send("key back");
  EXPECT_FALSE(state().contains("page"));
  send("tap Canvas/UIMain/UI/btn_level");
  send("wait 0.1");
  send("tap Canvas/UIMain/Level/btn_back");
  EXPECT_FALSE(state().contains("page"));
  EXPECT_EQ(state()["scene"], "Main");
}

// The wheel and the arrow keys reach the game as page turns.
TEST_F(LevelSelectScenario, PageTurnsMoveTheLevelSelectOnlyWhileItShows) {
  EXPECT_FALSE(app->turnPage(1)) << "the menu has no pages";
  send("tap Canvas/UIMain/UI/btn_level");
  send("wait 0.1");
  EXPECT_TRUE(app->turnPage(1));
  EXPECT_TRUE(app->turnPage(1)) << "a second turn before the glide lands goes on from where it heads";
  send("wait 0.5");
  EXPECT_EQ(state()["page"], 3);
  EXPECT_TRUE(app->turnPage(-1));
  send("wait 0.5");
  EXPECT_EQ(state()["page"], 2);
  send("tap Canvas/UIMain/Level/Dots/Dot0");
  EXPECT_FALSE(app->turnPage(-1)) << "no page before the first";
  EXPECT_EQ(state()["page"], 0);
}

}  // namespace
}  // namespace mervalo

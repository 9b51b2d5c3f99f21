// The real game, headless, driven through the scripted mode as a player's first starts would go.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "runtime/game_script_target.h"
#include "app/headless_game.h"
#include "runtime/script_runner.h"
#include "engine/services/log_sink.h"
#include "platform/sqlite/sqlite_prefs_store.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

// Starts the real game several times over one data folder, as a player would on different days,
// and checks what each start shows and saves. Each play() builds a game for a given date, runs a
// script through it and destroys it again. Between games the saved values are read or changed
// directly in the store, so the next start meets them as if an earlier game had left them. The
// folder lives as long as the test does.
class BootScenario : public ::testing::Test {
 protected:
  void SetUp() override { dataDir = testing::freshDataDir(); }
  void TearDown() override { fs::remove_all(dataDir); }

  // Runs the script in a fresh game on `date`; returns one JSON object per answered line.
  std::vector<nlohmann::json> play(const std::string& script, const std::string& date) {
    auto app = testing::startHeadlessGame(dataDir, 1, date);
    // A game that did not start gives no answers, so a caller has to check the count before it
    // indexes the result.
    if (!app) return {};
    GameScriptTarget target(*app);
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(runScript(target, in, out), 0) << out.str();
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    return answers;
  }

  std::map<std::string, PrefValue, std::less<>> stored() {
    MemoryLog log;
    // The store is a temporary: it is gone at the end of this statement, before the log it was
    // given, and the next game does not find it still open.
    return SqlitePrefsStore::open(dataDir, log)->snapshot();
  }
  void store(const std::string& key, int value) {
    MemoryLog log;
    SqlitePrefsStore::open(dataDir, log)->setInt(key, value);
  }

  fs::path dataDir;
};

TEST_F(BootScenario, FirstStartReachesTheMainMenuWithAFreshRecord) {
  // The two waits make 12 s, enough for loading to finish, and each line gives one answer, so the
  // state is the third.
  auto answers = play("wait 1\nwait 11\nstate\n", "2026-12-23");
  ASSERT_EQ(answers.size(), 3u);
  const auto& s = answers[2];
  EXPECT_EQ(s["scene"], "Main");
  EXPECT_EQ(s["gold"], 0);
  EXPECT_EQ(s["spirit"], 20);
  EXPECT_EQ(s["maxLevel"], 0);
  EXPECT_EQ(s["stars"], nlohmann::json::array({0}));

  const auto prefs = stored();
  const std::map<std::string, PrefValue, std::less<>> expected = {
      {"ShowADCount", 20},
      {"Year", 2026},
      {"Month", 12},
      {"Day", 23},
      {"MaxLevel", 0},
      {"LevelStar", std::string("0")},
      {"Gold", 0},
      {"Spirit", 20},
      // written by the loading screen when it lets the player in with consent
      {"loadingPolicyShow", 1},
      // written by the sound player when it first starts
      {"isSound", std::string("True")},
  };
  // The whole map is compared, so a key the game saves in addition fails the test just as a
  // missing one does.
  EXPECT_EQ(prefs, expected);
}

TEST_F(BootScenario, DailyAllowanceSurvivesTheSameDayAndResetsOnALaterOne) {
  play("wait 1\n", "2026-12-23");
  // Any number other than the fresh 20 would do: 7 after the second start means the saved count
  // was kept, 20 after the third that the new day refilled it.
  store("ShowADCount", 7);
  play("wait 1\n", "2026-12-23");
  EXPECT_EQ(std::get<int>(stored().at("ShowADCount")), 7);
  play("wait 1\n", "2026-12-24");
  auto prefs = stored();
  EXPECT_EQ(std::get<int>(prefs.at("ShowADCount")), 20);
  EXPECT_EQ(std::get<int>(prefs.at("Day")), 24);
}

TEST_F(BootScenario, TreeAndShotShowTheMainMenu) {
  const fs::path shot = dataDir / "menu.png";
  // The picture goes into the data folder, which is made here in case nothing has created it yet.
  fs::create_directories(dataDir);
  auto answers = play("wait 12\ntree Canvas/UIMain/UI/btn_play\nshot " + shot.string() + "\n", "2026-12-23");
  ASSERT_EQ(answers.size(), 3u);
  const auto& nodes = answers[1]["nodes"];
  // The tree lists the node asked for first and what lies under it after that, so the button's
  // label is the second entry.
  ASSERT_GE(nodes.size(), 2u);
  EXPECT_EQ(nodes[0]["path"], "Canvas/UIMain/UI/btn_play");
  EXPECT_EQ(nodes[1]["text"], "Level 1");
  EXPECT_EQ(nodes[1]["overflow"], false);
  EXPECT_TRUE(fs::file_size(shot) > 10000);
}

}  // namespace
}  // namespace mervalo

// The scripted mode's answers about the real game: the clock, level starts and the open dialog.
#include "runtime/game_script_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/headless_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/services/view_kit.h"
#include "game/shell/main.h"
#include "platform/files/file_size_limit.h"
#include "platform/picture/png_file.h"

namespace mervalo {
namespace {

// Drives the real headless game through the script target's commands and compares the answers with
// the scene, the saved files and the README. Each test gets a fresh app with its clock at zero,
// still loading, so a test that needs the main menu first waits 12 seconds. An empty error in a
// CommandResult means the command was done; its details are JSON in value. Commands change the one
// running game, so the order of calls within a test matters.
class GameScriptTargetTest : public testing::HeadlessGameTest {
 protected:
  nlohmann::json state() { return target->state().value; }
  Tips& tips() { return *app->scene().find("Canvas/Tips")->getComponent<Tips>(); }
  // The fail dialog over the main menu: it covers the middle of the screen, the mask the rest (the top bar).
  void openFailDialog() {
    // The ASSERT macros below return from the function they stand in, so this helper has to stay
    // void.
    target->wait(12);
    ASSERT_NE(tips().TipsFail, nullptr);
    tips().TipsFail->show();
    target->wait(0.5);
    ASSERT_EQ(state()["dialog"], "TipsFail");
  }
};

TEST_F(GameScriptTargetTest, WaitReportsTheSecondsOfTheWholeFramesRun) {
  struct Case {
    double wait;
    double t;
  };
  // The clock adds up over the cases: 12, then 12 + 0.5 = 12.5, then 12.5 + 7.25 = 19.75. A wait
  // of 1/60 adds 0.016667, so the answer is expected rounded to six decimals. Reordering the cases
  // changes every sum.
  const Case cases[] = {{12, 12}, {0.5, 12.5}, {7.25, 19.75}, {1.0 / 60, 19.766667}, {600, 619.766667}};
  for (const Case& c : cases) {
    const CommandResult answer = target->wait(c.wait);
    ASSERT_EQ(answer.error, "");
    // An exact comparison of doubles, so any drift from adding up frame times shows, even after
    // the 600 second wait.
    EXPECT_EQ(answer.value["t"].get<double>(), c.t) << "after wait " << c.wait;
  }
}

TEST_F(GameScriptTargetTest, PlayRefusesALevelIndexPastTheLastAndSpendsNothing) {
  target->wait(12);
  const int levels = static_cast<int>(app->runtime().state().LevelInfo.size());
  ASSERT_EQ(levels, 300);

  // Indexes start at zero, so with 300 levels the last is 299. Both 300, the first one past the
  // end, and 301 must be refused while the energy stays at 20.
  for (int level : {levels, levels + 1}) {
    EXPECT_NE(target->play(level).error, "") << level;
    const nlohmann::json s = state();
    EXPECT_EQ(s["scene"], "Main") << level;
    EXPECT_EQ(s["spirit"], 20) << level;
  }
  // The last valid index is accepted and costs one energy, 20 to 19, which shows that the refusals
  // above were about the index.
  EXPECT_EQ(target->play(levels - 1).error, "");
  const nlohmann::json s = state();
  EXPECT_EQ(s["scene"], "Game");
  EXPECT_EQ(s["level"], levels - 1);
  EXPECT_EQ(s["spirit"], 19);
}

TEST_F(GameScriptTargetTest, DialogNamesOnlyADialogThatIsShowing) {
  target->wait(12);
  Node* host = app->scene().find("Canvas/Tips");
  ASSERT_NE(host, nullptr);
  Tips* tips = host->getComponent<Tips>();
  // A bare dialog takes the place of the host's own TipsMenu, so only the show and close calls
  // below decide whether it is open.
  Node& n = ui::node(*host, "TipsMenu", {0, 0}, {600, 400});
  n.setActive(false);
  TipsDialog& menu = n.addComponent<TipsDialog>(DialogId::TipsMenu);
  tips->TipsMenu = &menu;

  menu.show();
  EXPECT_EQ(state()["dialog"], "TipsMenu");
  // Its own close (a button of the dialog, not the mask) leaves the name in the host.
  menu.close();
  // The host must still hold the name here, otherwise the empty answer that follows would not
  // prove that state looks at the dialog itself.
  target->wait(0.5);
  ASSERT_EQ(tips->tipsTypeName(), "TipsMenu");
  EXPECT_EQ(state()["dialog"], "");

  // A name the host has no dialog for is no open dialog either.
  host->setActive(true);
  tips->setTipsType(DialogId::TipsMoney);
  EXPECT_EQ(state()["dialog"], "");
}

TEST_F(GameScriptTargetTest, TapReachesTheMaskBesideAnOpenDialogButNothingUnderIt) {
  openFailDialog();
  const CommandResult covered = target->tap("Canvas/MainBG/Title/Gold");
  EXPECT_NE(covered.error.find("is covered: Canvas/MainBG/Title/Gold (by Canvas/Tips/Mask)"),
            std::string::npos)
      << covered.error;
  EXPECT_EQ(state()["scene"], "Main");

  // The mask is a valid target of its own, and tapping it closes the dialog at once: state is
  // asked with no wait in between.
  EXPECT_EQ(target->tap("Canvas/Tips/Mask").error, "");
  EXPECT_EQ(state()["dialog"], "");
}

TEST_F(GameScriptTargetTest, TapAtPressesWhateverIsAtAPointOfTheTreeFrame) {
  target->wait(12);
  const nlohmann::json rect = target->tree("Canvas/UIMain/UI/btn_play").value["nodes"][0]["rect"];
  // The rectangle is x, y, width, height, measured from a corner. The point lies 10 units inside
  // the left edge and 10 short of the far y edge, so a rectangle wrongly given from its centre
  // would make the tap miss.
  const float x = rect[0].get<float>() + 10, y = rect[1].get<float>() + rect[3].get<float>() - 10;
  const CommandResult tapped = target->tapAt(x, y);
  ASSERT_EQ(tapped.error, "");
  EXPECT_EQ(tapped.value["hit"], "Canvas/UIMain/UI/btn_play");
  EXPECT_EQ(state()["scene"], "Game");

  // Each point breaks one edge of the 1080 by 1920 frame and keeps the other coordinate inside it.
  const Vec2 off[] = {{-1, 10}, {10, -0.5f}, {1080.5f, 10}, {10, 1921}};
  for (const Vec2 p : off) EXPECT_NE(target->tapAt(p.x, p.y).error, "") << p.x << "," << p.y;
}

std::string readAll(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are for the comparisons below. A file that cannot be
  // opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(GameScriptTargetTest, ShotWritesAWholePictureOrSaysWhyNot) {
  target->wait(12);
  const std::filesystem::path picture = dataDir / "menu.png";
  ASSERT_EQ(target->shot(picture.string()).error, "");
  const auto png = readPng(picture.string());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 1080);
  EXPECT_EQ(png->height, 1920);

  // The store is read first because one of the bad targets is the game's own save. The others are
  // a device whose writes fail for lack of space and the process's standard output.
  const std::string store = readAll(dataDir / "prefs.db");
  for (const std::string& file :
       {std::string("/dev/full"), std::string("/proc/self/fd/1"), (dataDir / "prefs.db").string()})
    EXPECT_NE(target->shot(file).error, "") << file;
  EXPECT_EQ(readAll(dataDir / "prefs.db"), store);

  const std::string before = readAll(picture);
  std::string error;
  {
    // The limit lets the write begin and then fail partway, provided the picture is larger than
    // 4096 bytes. The inner block keeps it to this one shot.
    testing::FileSizeLimit full(4096);
    error = target->shot(picture.string()).error;
  }
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(readAll(picture), before) << "a failed write leaves the old picture whole";
  // A leftover partial file would have the picture's name after a dot. The finished menu.png has
  // no dot in front, so it does not match.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find(".menu.png"), std::string::npos) << entry.path();
}

// The layout's slot values are not canvas units; this is how a driver finds a tile's rectangle on the canvas.
TEST_F(GameScriptTargetTest, StateTilesSitAtTheirSlotsInTheTreeFrame) {
  target->wait(12);
  target->play(5);
  target->wait(1);
  const nlohmann::json tiles = state()["tiles"];
  // With no tiles the loop below would check nothing and still pass.
  ASSERT_FALSE(tiles.empty());
  for (const auto& t : tiles) {
    const int x = t["x"], y = t["y"], w = t["w"], h = t["h"];
    const std::string path = "Canvas/GameMgr/child_Game/Cell_" + std::to_string(t["id"].get<int>());
    const nlohmann::json rect = target->tree(path).value["nodes"][0]["rect"];
    // Slots mark tile centres, and their x runs against the canvas x. A 100 by 120 tile at slot
    // 400, 300 has its corner at 1390 - 400 - 50 = 940 and 110 + 300 - 60 = 350.
    EXPECT_EQ(rect, nlohmann::json::array({1390 - x - w / 2.0, 110 + y - h / 2.0, w, h})) << path;
  }
}

// Labels whose letters stay inside their rectangle though the font's line box is taller than it.
TEST_F(GameScriptTargetTest, TreeReportsNoOverflowForLabelsThatFit) {
  target->wait(12);
  // The menu's nodes are copied before play leaves that screen.
  nlohmann::json menu = target->tree("Canvas/UIMain").value["nodes"];
  target->play(0);
  target->wait(1);
  nlohmann::json board = target->tree("Canvas/GameMgr").value["nodes"];
  std::map<std::string, std::string> texts;
  std::vector<std::string> overflowing;
  for (const nlohmann::json* nodes : {&menu, &board}) {
    for (const auto& n : *nodes) {
      if (!n.contains("text")) continue;
      texts[n["path"]] = n["text"];
      if (n["overflow"]) overflowing.push_back(n["path"]);
    }
  }
  const std::map<std::string, std::string> named = {
      {"Canvas/UIMain/UI/btn_play/Text", "Level 1"},
      {"Canvas/GameMgr/UIGame/btn_backup/Price/Cost", "50"},
      {"Canvas/GameMgr/UIGame/btn_tip/Price/Cost", "150"},
      {"Canvas/GameMgr/UIGame/btn_repeat/Price/Cost", "100"},
  };
  // These known texts prove that both trees were really read. A missing path gives an empty string
  // and fails, so the empty overflow list cannot come from an empty tree.
  for (const auto& [path, text] : named) EXPECT_EQ(texts[path], text) << path;
  EXPECT_EQ(overflowing, std::vector<std::string>{});
}

// A line too long for its box is drawn smaller rather than wrapped, and tree says at what size.
TEST_F(GameScriptTargetTest, TreeGivesTheFontSizeOfALabelThatShrankToFit) {
  target->wait(12);
  app->runtime().state().record().setLanguage("Russia");
  const std::string path = "Canvas/GameMgr/lab_level";
  struct Case {
    int level;
    bool shrunk;
  };
  // The same label holds a one-digit number at level 0 and three digits at level 299; only the
  // longer text has to shrink.
  for (const Case c : {Case{0, false}, Case{299, true}}) {
    target->play(c.level);
    target->wait(1);
    const nlohmann::json label = target->tree(path).value["nodes"][0];
    EXPECT_EQ(label["text"], "Уровень " + std::to_string(c.level + 1));
    EXPECT_FALSE(label["overflow"]) << c.level;
    // The fontSize key is present only for a label that shrank, so its absence means the full size
    // of 40.
    EXPECT_EQ(label.contains("fontSize"), c.shrunk) << c.level;
    if (c.shrunk) {
      EXPECT_LT(label["fontSize"].get<float>(), 40);
      EXPECT_GE(label["fontSize"].get<float>(), 40 * ui::kShrinkFloor);
    }
  }
}

TEST_F(GameScriptTargetTest, KeyBackClosesTheDialogKeepsTheBoardAndThenQuits) {
  openFailDialog();
  CommandResult back = target->key("back");
  EXPECT_EQ(back.error, "");
  EXPECT_FALSE(back.quits);
  EXPECT_EQ(state()["dialog"], "");

  target->play(0);
  ASSERT_EQ(state()["scene"], "Game");
  back = target->key("back");
  EXPECT_FALSE(back.quits);
  EXPECT_EQ(state()["scene"], "Game") << "back never throws a board away";
  EXPECT_EQ(state()["dialog"], "TipsGameMenu") << "it opens the game's menu";
  target->key("back");
  target->wait(0.3);
  // Back only opens and closes the menu dialog here, so the test leaves the board by calling the
  // layer directly.
  app->main().gameLayer()->backToMenu();
  ASSERT_EQ(state()["scene"], "Main");

  back = target->key("back");
  EXPECT_TRUE(back.quits) << "on the menu, back leaves the game";
  // The extra parentheses keep the macro from splitting the braced JSON at its comma.
  EXPECT_EQ(back.value, (nlohmann::json{{"quit", true}}));
  EXPECT_NE(target->key("home").error, "");
}

// Every key `state` answers, while loading, on the menu, in the level select and on a board, is explained
// in the README's table of them.
TEST_F(GameScriptTargetTest, TheReadmeExplainsEveryKeyOfState) {
  std::ifstream in(MERVALO_SOURCE_DIR "/README.md");
  // A README that could not be opened reads as empty, and then every key is reported.
  const std::string readme{std::istreambuf_iterator<char>(in), {}};
  std::vector<nlohmann::json> answers;
  target->wait(0.5);
  answers.push_back(state());
  target->wait(12);
  answers.push_back(state());
  target->tap("Canvas/UIMain/UI/btn_level");
  target->wait(1);
  answers.push_back(state());
  target->play(0);
  target->wait(1);
  answers.push_back(state());
  // These two keys show that the first sample was taken while loading and the third in the level
  // select; a sample from the wrong screen would leave keys unchecked.
  ASSERT_TRUE(answers[0].contains("consentQuestion"));
  ASSERT_TRUE(answers[2].contains("page"));
  for (const nlohmann::json& answer : answers)
    for (const auto& [key, value] : answer.items())
      EXPECT_NE(readme.find("| `" + key + "` | "), std::string::npos) << key << " is not in the README";
}

}  // namespace
}  // namespace mervalo

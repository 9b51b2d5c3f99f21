/*
 * Boots the game on the fixture's scene, follows the loading steps to the main menu and then
 * switches between menu and board. The seconds a test runs decide how far loading has come: the
 * steps come two seconds apart, the screens exist after about 8 s and the loading screen goes
 * about a second after the step at 10 s. Starting a level first checks that its layout can be
 * dealt, then that there is energy, and only then spends one unit and shows the board. The tests
 * set the run's state directly and read back the screens, the store and the log.
 */
#include "game/shell/main.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../root/game_scene_fixture.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "engine/services/random.h"
#include "engine/services/resource_source.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/economy/main_bg.h"
#include "game/menus/tips_text.h"
#include "game/root/game_root.h"
#include "game/shell/ui_main.h"

namespace mervalo {
namespace {

class MainTest : public testing::GameSceneTest {};

// Each run lands just after a step: 0.1 s gives the money table, 2.1 s the first 50 layouts, 4.1 s
// 100, 6.1 s all 300, and 8.1 s the screens. The second close comes by 10.1 s and the loading
// screen is gone at 11.2 s.
TEST_F(MainTest, StepsRunTwoSecondsApartAndEndOnTheMainMenu) {
  boot();
  run(0.1);
  EXPECT_TRUE(prefs.hasKey("MaxLevel")) << "step 0 runs on a frame after the start";
  EXPECT_EQ(state().MoneyInfo.size(), 300u);
  EXPECT_TRUE(state().LevelInfo.empty());
  run(2.0);
  EXPECT_EQ(state().LevelInfo.size(), 50u);
  run(2.0);
  EXPECT_EQ(state().LevelInfo.size(), 100u);
  run(2.0);
  EXPECT_EQ(state().LevelInfo.size(), 300u);
  EXPECT_EQ(main->menuScreen(), nullptr);
  run(2.0);
  ASSERT_NE(main->menuScreen(), nullptr);
  ASSERT_NE(main->boardScreen(), nullptr);
  EXPECT_TRUE(main->menuScreen()->activeSelf());
  EXPECT_FALSE(main->boardScreen()->activeSelf());
  EXPECT_EQ(labelText("Canvas/MainBG/Title/Gold/Value"), "0");
  EXPECT_EQ(labelText("Canvas/MainBG/Title/Spirit/Value"), "20");
  EXPECT_EQ(labelText("Canvas/UIMain/UI/btn_play/Text"), "Level 1");
  // Dialogs and toasts are drawn above the new screens; the loading screen still covers everything.
  const Node& root = scene.root();
  // A later sibling is drawn over an earlier one, so the indexes give the drawing order: menu,
  // dialogs, toasts, and the loading screen last.
  EXPECT_GT(main->tips()->node().siblingIndex(), main->menuScreen()->siblingIndex());
  EXPECT_GT(main->toast()->node().siblingIndex(), main->tips()->node().siblingIndex());
  EXPECT_EQ(root.child(root.childCount() - 1)->name(), "Loading");
  run(2.0);  // step 5: the second close, then one second to finish
  EXPECT_NE(main->loading(), nullptr);
  run(1.1);
  EXPECT_EQ(main->loading(), nullptr);
  EXPECT_EQ(scene.find("Canvas/Loading"), nullptr);
  EXPECT_EQ(prefs.getInt("loadingPolicyShow"), 1);
}

// The fixture's files as a page streams them: only the texts are there at first, the rest comes when the
// test says so.
class StreamedResources final : public ResourceSource {
 public:
  explicit StreamedResources(const ResourceSource& files) : files_(files) {}
  bool arrived = false;
  std::optional<std::string> read(std::string_view path) const override {
    // Until the test sets arrived, everything outside text/ reads as nullopt. arriving() is what
    // lets the loading steps tell a late file from a missing one and wait instead of failing.
    if (arriving(path)) return std::nullopt;
    return files_.read(path);
  }
  std::string filePath(std::string_view path) const override { return files_.filePath(path); }
  bool arriving(std::string_view path) const override { return !arrived && !path.starts_with("text/"); }

 private:
  const ResourceSource& files_;
};

TEST_F(MainTest, LoadingStepsWaitForFilesStillArrivingThenGoOn) {
  StreamedResources streamed(resources);
  GameContext with = context();
  with.resources = &streamed;
  main = &bootOn(live(), with);
  run(0.1);
  const Node* spinner = live().find("Canvas/Loading/sprRotate");
  ASSERT_NE(spinner, nullptr);
  // Taken after the first frames, so the later comparison shows that the spinner went on turning
  // during the wait.
  const float turned = spinner->rotation();
  // The same time completes the whole start once the files are there, as the second half shows, so
  // here it is the files and not the clock that hold loading back.
  run(kBootSeconds);
  // Nothing has been read, nothing has failed, and the loading screen is still up and spinning.
  EXPECT_TRUE(state().MoneyInfo.empty());
  EXPECT_TRUE(state().LevelInfo.empty());
  EXPECT_EQ(main->menuScreen(), nullptr);
  EXPECT_FALSE(main->startupError().has_value());
  // Has to stop the test on failure: the spinner belongs to the loading screen and must not be
  // read once that has gone.
  ASSERT_NE(main->loading(), nullptr);
  EXPECT_NE(spinner->rotation(), turned);

  streamed.arrived = true;
  run(kBootSeconds);
  EXPECT_EQ(state().MoneyInfo.size(), 300u);
  EXPECT_EQ(state().LevelInfo.size(), 300u);
  ASSERT_NE(main->menuScreen(), nullptr);
  EXPECT_TRUE(main->menuScreen()->activeSelf());
  EXPECT_EQ(main->loading(), nullptr);
  EXPECT_FALSE(main->startupError().has_value());
}

TEST_F(MainTest, LoadingTimeoutEventOnlyWhenAttributionHasNotAnswered) {
  for (bool answered : {false, true}) {
    // Empties the log, so the count below covers this turn only.
    log.take();
    Scene fresh;
    GameContext context;
    context.prefs = &prefs;
    context.log = &log;
    context.resources = &resources;
    context.random = &random;
    Main& m = bootOn(fresh, context);
    // 540 frames are 9 s, still before the step at 10 s. The 120 frames after the flag is set
    // carry the scene past it, to 11 s.
    for (int i = 0; i < 60 * 9; ++i) fresh.update(1.0f / 60);
    state().attributionAnswered = answered;
    for (int i = 0; i < 60 * 2; ++i) fresh.update(1.0f / 60);
    EXPECT_EQ(countLogged("Point: _loading_timeout"), answered ? 0 : 1) << answered;
    (void)m;
  }
}

TEST_F(MainTest, StartingALevelSpendsOneEnergyUnit) {
  boot();
  run(8.1);
  state().localStorage.Spirit = 1;
  main->showScene(SceneType::Game, 4);
  EXPECT_EQ(state().localStorage.Spirit, 0);
  EXPECT_EQ(prefs.getInt("Spirit"), 0);
  EXPECT_TRUE(main->boardScreen()->activeSelf());
  EXPECT_FALSE(main->menuScreen()->activeSelf());
  EXPECT_EQ(main->gameLayer()->LevelIndex, 4);
  // The log line carries the zero-based index, while the play button and the refusal notice show
  // the index plus one.
  EXPECT_TRUE(logged("Now Level 4"));
}

TEST_F(MainTest, WithoutEnergyTheLevelWaitsForSuccess) {
  boot();
  run(8.1);
  state().localStorage.Spirit = 0;
  main->showScene(SceneType::Game, 2);
  EXPECT_TRUE(main->menuScreen()->activeSelf()) << "nothing starts without energy";
  EXPECT_FALSE(logged("Now Level 2"));
  // Without energy showScene leaves the level behind as a callback. Taking it lets the test stand
  // in for the dialog that would call it.
  auto waiting = takeWaitingForSpirit();
  ASSERT_TRUE(waiting);

  EXPECT_FALSE(main->boardScreen()->activeSelf()) << "nothing starts before energy is granted";

  state().localStorage.Spirit = 2;  // what the out-of-energy dialog grants before it answers
  waiting();
  EXPECT_TRUE(main->boardScreen()->activeSelf());
  EXPECT_EQ(main->gameLayer()->LevelIndex, 2);
  // The callback pays like a normal start: two units granted, one spent, one left.
  EXPECT_EQ(state().localStorage.Spirit, 1);
}

TEST_F(MainTest, BalanceTitleFollowsCashModeAndReportsEachShowing) {
  boot();
  run(8.1);
  Node* title = main->topBar()->title_money;
  state().isWangzhuan = false;
  main->showWangzhuan();
  EXPECT_FALSE(title->activeSelf());
  EXPECT_EQ(countLogged("Point: _balance_display"), 0);
  state().isWangzhuan = true;
  main->showWangzhuan();
  main->showWangzhuan();
  EXPECT_TRUE(title->activeSelf());
  // Two calls give two reports although the title was already visible at the second one; the call
  // with the mode off adds none.
  EXPECT_EQ(countLogged("Point: _balance_display"), 2);
}

TEST_F(MainTest, DamagedShippedLayoutStopsStartUpWithTheReason) {
  // Replaces one layout with JSON that parses but has a text where a number belongs.
  resources.files["JSON/77"] = R"({"layers":[{"objects":[{"width":"wide"}]}],"ColorType":1})";
  boot();
  run(12);
  ASSERT_TRUE(main->startupError());
  EXPECT_NE(main->startupError()->find("JSON/77"), std::string::npos);
  EXPECT_EQ(main->menuScreen(), nullptr) << "no screen is built from half-loaded data";
  EXPECT_NE(scene.find("Canvas/StartupError"), nullptr);
  // Layouts load in order, so the 76 before the damaged one are kept and none after it is read.
  // The failure falls in the batch that would have brought the count to 100.
  EXPECT_EQ(state().LevelInfo.size(), 76u);
}

TEST_F(MainTest, PlayAfterEveryLevelIsClearedReplaysTheLastOne) {
  boot();
  run(8.1);
  // MaxLevel counts cleared levels and is also the index of the next one. With 300 layouts the
  // last index is 299, so 300 has to be held down to it.
  state().localStorage.MaxLevel = 300;
  main->uiMain()->onClick(UIMainButton::btn_start);
  EXPECT_TRUE(main->boardScreen()->activeSelf());
  EXPECT_EQ(main->gameLayer()->LevelIndex, 299);
}

// The play button names the level it starts, also once every level is cleared.
TEST_F(MainTest, PlayButtonShowsTheLevelItStarts) {
  struct Case {
    int maxLevel;
    const char* shown;
    int started;
  };
  bootToMenu();
  for (const Case c : {Case{0, "Level 1", 0}, Case{41, "Level 42", 41}, Case{299, "Level 300", 299},
                       Case{300, "Level 300", 299}}) {
    SCOPED_TRACE(c.maxLevel);
    state().localStorage.MaxLevel = c.maxLevel;
    // Showing the menu again is what refreshes the button's text after MaxLevel was changed
    // directly.
    main->showScene(SceneType::Main, 0);
    EXPECT_EQ(labelText("Canvas/UIMain/UI/btn_play/Text"), c.shown);
    main->uiMain()->onClick(UIMainButton::btn_start);
    EXPECT_EQ(main->gameLayer()->LevelIndex, c.started);
    // The next turn starts from the menu, so the board has to be left first.
    main->gameLayer()->backToMenu();
  }
}

// The menu's settings button opens the settings with their language button, as the board's opens its own.
TEST_F(MainTest, SettingsButtonOpensTheSettings) {
  bootToMenu();
  const Rect at = scene.find("Canvas/UIMain/UI/btn_setting")->worldRect();
  // A real press at the button's centre, which fails also when something drawn above the button
  // takes the tap.
  scene.pointerDown(at.center());
  scene.pointerUp(at.center());
  run(0.5);
  EXPECT_TRUE(dialogShowing("TipsMenu"));
  EXPECT_TRUE(scene.find("Canvas/Tips/TipsMenu/btn_language")->activeInHierarchy());
  for (const auto& line : log.lines())
    EXPECT_EQ(line.find("Dialog not available"), std::string::npos) << line;
}

// Layouts the board cannot deal: starting one spends nothing, stays on the menu and says why.
struct RefusedLayout {
  const char* name;
  LevelInfoRoot layout;
  const char* reason;
};

// Lays the tiles out in rows of ten, 100 apart both ways, so none shares a place with another: k =
// 23 lands at 700, 500.
LevelInfoRoot tilesInOneLayer(int count, int typeCount) {
  LevelInfoRoot root;
  root.TypeCount = typeCount;
  for (int k = 0; k < count; ++k)
    root.data.push_back({100, 100, 400 + (k % 10) * 100, 300 + (k / 10) * 100, 0, 0});
  return root;
}

// Each row meets a different check. Of 100000 tiles 100 remain, and 100 is 33 triples and one
// over; 10 is three triples and one over. Zero divides by three, so an empty layout needs its own
// reason, and the nine-tile rows can fail only on ColorType. Other tests pick rows 0 and 2 by
// index, so the order has to stay.
const RefusedLayout kRefused[] = {
    {"100000 tiles", tilesInOneLayer(100000, 17),
     "100 tiles (after leaving out 99900) cannot be dealt in triples"},
    {"no tiles", tilesInOneLayer(0, 1), "it has no tile to build"},
    {"10 tiles", tilesInOneLayer(10, 2), "10 tiles cannot be dealt in triples"},
    {"ColorType 0", tilesInOneLayer(9, 0), "ColorType 0 is outside 1..17"},
    {"ColorType -1", tilesInOneLayer(9, -1), "ColorType -1 is outside 1..17"},
};

class MainRefusedLevel : public MainTest {
 protected:
  void SetUp() override {
    boot();
    // The loading screen covers everything while it is up, and the notice could not be hit beneath
    // it.
    run(11.5);  // the loading screen is gone
    ASSERT_EQ(scene.find("Canvas/Loading"), nullptr);
    log.take();
  }
  // Null until a level is first refused. After that the node stays in the scene and is only
  // hidden.
  const Node* notice() const { return scene.find("Canvas/LevelRefused"); }
};

TEST_F(MainRefusedLevel, NotStartedNoEnergySpentAndTheReasonShown) {
  // Zero energy shows that the layout is checked first: the refusal is the same and no callback is
  // left waiting for energy.
  for (int spirit : {5, 0}) {
    for (const RefusedLayout& c : kRefused) {
      SCOPED_TRACE(std::string(c.name) + ", energy " + std::to_string(spirit));
      state().LevelInfo.at(6) = c.layout;
      state().localStorage.Spirit = spirit;
      // The store is set along with the state, so a unit spent in either place would show.
      prefs.setInt("Spirit", spirit);
      log.take();
      main->showScene(SceneType::Game, 6);
      EXPECT_EQ(state().localStorage.Spirit, spirit);
      EXPECT_EQ(prefs.getInt("Spirit"), spirit);
      EXPECT_FALSE(takeWaitingForSpirit()) << "no energy is offered for it either";
      EXPECT_TRUE(main->menuScreen()->activeSelf());
      EXPECT_FALSE(main->boardScreen()->activeSelf());
      EXPECT_FALSE(logged("Now Level 6"));
      // The whole log is compared, so the refusal must be the only line written, with index 6
      // named as level 7.
      EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("Level 7 is not started: ") + c.reason});
      ASSERT_NE(notice(), nullptr);
      EXPECT_TRUE(notice()->activeInHierarchy());
      EXPECT_EQ(labelText("Canvas/LevelRefused/Title"), "Level 7 cannot be played");
      EXPECT_EQ(labelText("Canvas/LevelRefused/Reason"), c.reason);
      EXPECT_EQ(scene.hitTest(notice()->worldRect().center()), notice()) << "drawn above the menu";
    }
  }
}

TEST_F(MainRefusedLevel, NoticeGoesOnATapOrAfterAWhile) {
  state().LevelInfo.at(3) = kRefused[2].layout;
  main->showScene(SceneType::Game, 3);
  run(2.0);
  EXPECT_TRUE(notice()->activeInHierarchy()) << "long enough to read";
  run(2.0);
  EXPECT_FALSE(notice()->activeInHierarchy());

  // A second refusal has to show the same notice again after it has timed out, with time enough
  // left for the tap.
  main->showScene(SceneType::Game, 3);
  ASSERT_TRUE(notice()->activeInHierarchy());
  const Vec2 at = notice()->worldRect().center();
  scene.pointerDown(at);
  scene.pointerUp(at);
  run(0.1);
  EXPECT_FALSE(notice()->activeInHierarchy());
  EXPECT_TRUE(main->menuScreen()->activeSelf());
}

// The level-complete dialog goes on through ShowScene from the board: a next level that cannot be built
// brings the player home instead of an empty board.
TEST_F(MainRefusedLevel, FromTheBoardTheMenuComesBack) {
  state().LevelInfo.at(5) = kRefused[0].layout;
  main->showScene(SceneType::Game, 4);
  ASSERT_TRUE(main->boardScreen()->activeSelf());
  // Read after level 4 has started, so that level's unit is already gone and the comparison covers
  // only the refused one.
  const int spirit = state().localStorage.Spirit;
  // Empties the board as a finished level would, so the next level is asked for from a board with
  // nothing on it.
  main->gameLayer()->cleanCellMap();
  main->showScene(SceneType::Game, 5);
  EXPECT_EQ(state().localStorage.Spirit, spirit);
  EXPECT_TRUE(main->menuScreen()->activeSelf());
  EXPECT_FALSE(main->boardScreen()->activeSelf());
  EXPECT_TRUE(notice()->activeInHierarchy());
}

TEST_F(MainRefusedLevel, ALevelWithoutLayoutIsNotStarted) {
  const int spirit = state().localStorage.Spirit;
  // One past the last index: 300 layouts end at 299, and the message names it level 301.
  main->showScene(SceneType::Game, 300);
  EXPECT_EQ(state().localStorage.Spirit, spirit);
  EXPECT_TRUE(main->menuScreen()->activeSelf());
  EXPECT_TRUE(logged("Level 301 is not started: there is no layout for this level"));
}

TEST_F(MainRefusedLevel, ALevelThatBuildsWithSlotsLeftOutStarts) {
  LevelInfoRoot layout = tilesInOneLayer(9, 3);
  // A tenth tile that the board leaves out. Were it counted, ten could not be dealt in triples and
  // the level would be refused; without it nine remain, which is three triples.
  layout.data.push_back({100, 100, 900, 900, 4, 0});
  state().LevelInfo.at(2) = layout;
  const int spirit = state().localStorage.Spirit;
  main->showScene(SceneType::Game, 2);
  EXPECT_EQ(state().localStorage.Spirit, spirit - 1);
  EXPECT_TRUE(main->boardScreen()->activeSelf());
  EXPECT_EQ(main->gameLayer()->board().cellCount(), 9);
  // Leaving a tile out is no refusal, so the notice was never created.
  EXPECT_EQ(notice(), nullptr);
}

}  // namespace
}  // namespace mervalo

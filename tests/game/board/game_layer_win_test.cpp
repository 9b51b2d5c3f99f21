/*
 * Plays small flat boards to a win by taps and frames, then checks what the win leaves in the
 * run's state, the stored preferences, the log and the scene. Records are seeded before startFlat,
 * so that the win is judged against them. Three taps on picture 0 clear a board of three tiles,
 * and the win follows only some frames later, so the win tests run the clock before they look.
 * Levels are indexed from 0, while milestone names count from 1.
 */
#include <gtest/gtest.h>

#include "engine/scene/particles.h"
#include "game/services/particle_manager.h"
#include "game/services/tips.h"
#include "game_layer_fixture.h"

namespace mervalo {
namespace {

using testing::BoardScreen;

struct WinCase {
  const char* name;
  int level;     // index on the board
  int maxLevel;  // record before the win
  std::vector<std::string> events;
  int maxLevelAfter;
  std::string storedStars;  // "LevelStar" afterwards; empty: not written
};
// Test names print the case name, not the bytes of the struct.
inline void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class GameLayerWin : public BoardScreen, public ::testing::WithParamInterface<WinCase> {};

TEST_P(GameLayerWin, Win_RecordsTheFirstClearOnceAndAlwaysThreeStars) {
  const WinCase& c = GetParam();
  Public& pub = state();
  pub.localStorage.MaxLevel = c.maxLevel;
  // One entry for each level up to the record, so the level at the record has a slot holding 0
  // stars: a record of 6 gives seven zeros.
  pub.localStorage.LevelStar.assign(static_cast<std::size_t>(c.maxLevel) + 1, 0);
  // A replayed level already has its three stars, so the win finds nothing to raise and nothing
  // should be written.
  if (c.level < c.maxLevel) pub.localStorage.LevelStar[static_cast<std::size_t>(c.level)] = 3;
  prefs.setInt("MaxLevel", c.maxLevel);
  prefs.setString("LevelStar", PlayerRecord::joinIntList(pub.localStorage.LevelStar));
  const auto before = prefs.snapshot();

  startFlat(3, 1, c.level);
  for (int k = 0; k < 3; ++k) tapPicture(0);
  // The two runs bracket the win: not yet there 0.28 s after the last tap, there by 0.32 s.
  run(0.28f);
  EXPECT_FALSE(logged("胜利"));
  run(0.04f);
  EXPECT_EQ(countLogged("胜利"), 1);

  std::vector<std::string> events;
  // Other logged events are passed over; cutting ten characters drops "LogEvent: " and leaves the
  // bare name.
  for (const auto& line : log.lines())
    if (line.rfind("LogEvent: level_play", 0) == 0) events.push_back(line.substr(10));
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(pub.localStorage.MaxLevel, c.maxLevelAfter);
  EXPECT_EQ(prefs.getInt("MaxLevel"), c.maxLevelAfter);
  if (c.storedStars.empty()) {
    auto after = prefs.snapshot();
    after.erase("Spirit");  // the level start spent energy
    auto expected = before;
    expected.erase("Spirit");
    EXPECT_EQ(after, expected) << "a replay changes nothing stored";
  } else {
    EXPECT_EQ(prefs.getString("LevelStar", ""), c.storedStars);
  }
  EXPECT_EQ(layer->LevelIndex, c.level + 1) << "the board names the next level";
  run(1.0f);
  EXPECT_EQ(countLogged("胜利"), 1) << "later end checks find the dialog showing";
}

// In the first case level 6 equals the record of 6: its slot goes from 0 to 3, the record becomes
// 7 and a fresh 0 is appended for the new level, giving eight entries.
INSTANTIATE_TEST_SUITE_P(
    Levels, GameLayerWin,
    ::testing::Values(
        WinCase{"FirstClearOfLevel7SendsItsMilestone", 6, 6, {"level_play7"}, 7, "0,0,0,0,0,0,3,0"},
        WinCase{"FirstClearWithoutMilestone", 5, 5, {}, 6, "0,0,0,0,0,3,0"},
        WinCase{"ReplayOfAClearedLevel", 2, 6, {}, 6, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardScreen, Win_FirstClearOfTheLastLevelSendsItsMilestoneAndStoresThreeStars) {
  Public& pub = state();
  pub.localStorage.MaxLevel = 299;
  pub.localStorage.LevelStar.assign(300, 3);
  pub.localStorage.LevelStar[299] = 0;
  startFlat(3, 1, 299);
  for (int k = 0; k < 3; ++k) tapPicture(0);
  run(0.5f);
  EXPECT_TRUE(logged("LogEvent: level_play300"));
  EXPECT_EQ(prefs.getInt("MaxLevel"), 300);
  // The new record of 300 needs a 301st entry; the assertion stops here before the index reads
  // below could go out of range.
  ASSERT_EQ(pub.localStorage.LevelStar.size(), 301u);
  EXPECT_EQ(pub.localStorage.LevelStar[299], 3);
  EXPECT_EQ(pub.localStorage.LevelStar[300], 0);
  EXPECT_EQ(pub.storedIntList("LevelStar"), pub.localStorage.LevelStar);
}

TEST_F(BoardScreen, Win_ConfettiCelebratesTheDialog) {
  startFlat(3, 1, 0);
  for (int k = 0; k < 3; ++k) tapPicture(0);
  run(0.5f);
  auto* confetti = scene.find("Canvas/ParticleManager")->getComponent<ParticleManager>();
  ASSERT_NE(confetti, nullptr);
  ASSERT_GT(confetti->_caidai->childCount(), 0);
  EXPECT_TRUE(confetti->_caidai->child(0)->getComponent<Particles>()->alive());
}

TEST_F(BoardScreen, Win_NextAfterTheLastLevelGoesHome) {
  Public& pub = state();
  pub.localStorage.MaxLevel = 299;
  pub.localStorage.LevelStar.assign(300, 3);
  startFlat(3, 1, 299);
  for (int k = 0; k < 3; ++k) tapPicture(0);
  run(0.5f);
  ASSERT_EQ(layer->LevelIndex, 300);
  auto* tips = main->tips();
  ASSERT_NE(tips, nullptr);
  tips->onMaskClick();  // the result dialog's mask tap goes on, like its Next button
  run(0.5f);
  EXPECT_TRUE(main->menuScreen()->activeSelf()) << "no empty board after the last level";
  EXPECT_FALSE(main->boardScreen()->activeSelf());
}

TEST_F(BoardScreen, MenuButtonOpensTheInGameMenuAndKeepsTheLevel) {
  startFlat(6, 2, 3);
  layer->src_UIGame->onClick(UIGameButton::btn_setting);
  EXPECT_TRUE(dialogShowing("TipsGameMenu"));
  EXPECT_TRUE(main->boardScreen()->activeSelf());
  EXPECT_EQ(layer->board().tiles().size(), 6u);
}

TEST_F(BoardScreen, Win_ReplayOfALevelWithFewStarsRaisesThemToThree) {
  Public& pub = state();
  pub.localStorage.MaxLevel = 4;
  // Level 1 lies below the record of 4, so the win raises its single star to three but adds no
  // entry and leaves the record alone.
  pub.localStorage.LevelStar = {3, 1, 3, 3, 0};
  startFlat(3, 1, 1);
  for (int k = 0; k < 3; ++k) tapPicture(0);
  run(0.5f);
  EXPECT_EQ(pub.localStorage.MaxLevel, 4);
  EXPECT_EQ(prefs.getString("LevelStar", ""), "3,3,3,3,0");
}

TEST_F(BoardScreen, Win_LevelBeyondTheRecordHasNoStarEntryAndDoesNotCrash) {
  Public& pub = state();
  pub.localStorage.MaxLevel = 0;
  // With one entry, index 40 lies far outside the list; the win must still show and the level move
  // on to 41, leaving the list as it was.
  pub.localStorage.LevelStar = {0};
  startFlat(3, 1, 40);
  for (int k = 0; k < 3; ++k) tapPicture(0);
  run(0.5f);
  EXPECT_TRUE(logged("胜利"));
  EXPECT_EQ(pub.localStorage.LevelStar, std::vector<int>{0});
  EXPECT_EQ(layer->LevelIndex, 41);
}

}  // namespace
}  // namespace mervalo

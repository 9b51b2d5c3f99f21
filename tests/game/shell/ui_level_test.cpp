// The level select in the whole scene: button looks from the player record, where the 300 buttons sit,
// and what a tap on one starts.
#include "game/shell/ui_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../root/game_scene_fixture.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/economy/main_bg.h"
#include "game/shell/level_cell.h"
#include "game/shell/page_view.h"
#include "game/shell/ui_main.h"

namespace mervalo {
namespace {

// Tests write MaxLevel and LevelStar into the player record before calling show(), because the
// buttons take their looks from the record when the level select is shown.
class UILevelTest : public testing::GameSceneTest {
 protected:
  void SetUp() override {
    bootToMenu();
    select = main->uiMain()->levelSelect();
    // A fatal failure in SetUp keeps the test body from running, so the bodies use select without
    // checking it again.
    ASSERT_NE(select, nullptr);
  }
  // -1: locked look; else the stars the unlocked look shows.
  int look(int level) const {
    const LevelCell& cell = *select->listLevelCell.at(static_cast<std::size_t>(level));
    // -2 equals no look that a test expects, so a button with both halves on, or neither, fails
    // the comparison instead of passing as locked.
    if (cell.DisableCell->activeSelf() == cell.EnableCell->activeSelf()) return -2;  // neither, or both
    if (cell.DisableCell->activeSelf()) return -1;
    int stars = 0;
    // A star counts when its image carries the button's res_star picture; which of the places are
    // lit is not part of the result.
    for (const Image* star : cell.Enable_Star) stars += star->texture == cell.res_star;
    return stars;
  }
  void tapAt(Vec2 at) {
    scene.pointerDown(at);
    scene.pointerUp(at);
  }
  // The point is taken from where the button stands at the moment of the tap, so the level has to
  // be on the page that is open. The tests tap levels 2, 3 and 5, which are all on page 0.
  void tapLevel(int level) {
    tapAt(select->listLevelCell.at(static_cast<std::size_t>(level))->node().worldRect().center());
  }
  bool onBoard() const { return main->boardScreen()->activeSelf(); }

  UILevel* select = nullptr;
};

// 300 levels at 35 a page make 8 full pages (280 buttons) and 20 places on a ninth.
TEST_F(UILevelTest, ThreeHundredButtonsFillEightPagesAndTwentyPlacesOfTheNinth) {
  ASSERT_EQ(select->listLevelCell.size(), 300u);
  ASSERT_EQ(select->Content->childCount(), 9);
  for (int p = 0; p < 8; ++p) EXPECT_EQ(select->Content->child(p)->childCount(), 35) << p;
  const Node& last = *select->Content->child(8);
  ASSERT_EQ(last.childCount(), 20) << "nothing beyond level 300";
  // Place 19 of page 8 is index 8 * 35 + 19 = 299. LevelIndex counts from 0 and both labels count
  // from 1, hence "300".
  const LevelCell* cell = last.child(19)->getComponent<LevelCell>();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell, select->listLevelCell.back());
  EXPECT_EQ(cell->LevelIndex, 299);
  EXPECT_EQ(cell->lab_EnableLevel->text(), "300");
  EXPECT_EQ(cell->lab_DisableLevel->text(), "300");
  EXPECT_EQ(cell->node().localScale(), (Vec2{0.85f, 0.85f}));

  // Pages are 5 columns by 7 rows, with columns 200 apart and rows 195 apart, starting at (-415,
  // 575). Place 19 is column 4, row 3: x = -415 + 4 * 200 = 385 and y = 575 - 3 * 195 = -10.
  struct Place {
    int i;
    Vec2 at;
  };
  for (const Place c : {Place{0, {-415, 575}}, Place{4, {385, 575}}, Place{5, {-415, 380}},
                        Place{19, {385, -10}}, Place{34, {385, -595}}}) {
    // Positions are relative to the page, so page 3 has the same numbers as cellPosition(), which
    // knows only the place on a page.
    EXPECT_EQ(select->Content->child(3)->child(c.i)->localPosition(), c.at) << c.i;
    EXPECT_EQ(UILevel::cellPosition(c.i), c.at) << c.i;
  }
}

// MaxLevel is the index of the newest open level, not a count of open ones: with 3, levels 0 to 3
// are open, level 3 has no stars yet, and level 4 is the first locked one.
TEST_F(UILevelTest, LooksFollowMaxLevelAndStarsOnEachShowing) {
  struct Case {
    const char* what;
    int maxLevel;
    std::vector<int> stars;
    std::vector<int> looks;  // levels 0 ... 6: -1 locked, else the stars shown
  };
  const Case cases[] = {
      {"first start: only level 1 open", 0, {0}, {0, -1, -1, -1, -1, -1, -1}},
      {"three won", 3, {3, 1, 2, 0}, {3, 1, 2, 0, -1, -1, -1}},
      {"every level won", 300, std::vector<int>(300, 3), {3, 3, 3, 3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state().localStorage.MaxLevel = c.maxLevel;
    state().localStorage.LevelStar = c.stars;
    select->show();
    for (int level = 0; level < static_cast<int>(c.looks.size()); ++level)
      EXPECT_EQ(look(level), c.looks[static_cast<std::size_t>(level)]) << level;
    // The last button opens once MaxLevel reaches 299. The case with 300 goes one past the last
    // index and must still leave button 299 open with its three stars.
    EXPECT_EQ(look(299), c.maxLevel >= 299 ? 3 : -1);
    // Closing it makes the show() of the next case a new showing, which has to replace the looks
    // left by this one.
    select->hide();
  }
}

TEST_F(UILevelTest, AnUnlockedLevelWithoutAStarEntryKeepsItsLook) {
  state().localStorage.MaxLevel = 4;
  // The first showing gives levels 0 to 4 two stars each. In the second only level 0 has an entry,
  // so a 2 on levels 1 to 4 can only be left over from before, and a reset to 0 stars would be
  // noticed.
  state().localStorage.LevelStar = {2, 2, 2, 2, 2};
  select->show();
  select->hide();
  state().localStorage.LevelStar = {3};  // shorter than MaxLevel says
  select->show();
  EXPECT_EQ(look(0), 3);
  for (int level = 1; level <= 4; ++level) EXPECT_EQ(look(level), 2) << "the look of the last showing";
  EXPECT_EQ(look(5), -1);
}

TEST_F(UILevelTest, ShowingPutsTheMenuAwayAndOpensOnTheNewestLevelsPage) {
  // Index 40 divided by 35 a page gives page 1, place 5.
  state().localStorage.MaxLevel = 40;
  select->show();
  EXPECT_FALSE(main->uiMain()->UI->activeSelf());
  EXPECT_TRUE(select->node().activeInHierarchy());
  // The top bar has a background of its own while the level select is open, spr_BG[1], and hide()
  // must bring back spr_BG[0].
  EXPECT_EQ(main->topBar()->background->texture, main->topBar()->spr_BG[1]);
  EXPECT_EQ(select->pager()->nowPageIndex(), 1) << "level 41 is on the second page";
  select->hide();
  EXPECT_TRUE(main->uiMain()->UI->activeSelf());
  EXPECT_EQ(main->topBar()->background->texture, main->topBar()->spr_BG[0]);
}

TEST_F(UILevelTest, AnUnlockedButtonStartsItsLevelALockedOneDoesNothing) {
  state().localStorage.MaxLevel = 2;
  state().localStorage.LevelStar = {3, 1, 0};
  select->show();
  run(0.1);
  // Read once before both taps: the locked button must leave the energy at this value, and the
  // open one must take exactly 1 from it.
  const int spirit = state().localStorage.Spirit;
  // With MaxLevel at 2, level 3 is the first locked button and level 2 the last open one, so the
  // two taps test both sides of the limit.
  tapLevel(3);
  EXPECT_FALSE(onBoard());
  EXPECT_TRUE(select->showing());
  EXPECT_EQ(state().localStorage.Spirit, spirit);
  EXPECT_EQ(select->listLevelCell[3]->node().localScale(), (Vec2{0.85f, 0.85f}))
      << "back to its size after the press";

  tapLevel(2);
  ASSERT_TRUE(onBoard());
  EXPECT_EQ(main->gameLayer()->LevelIndex, 2);
  EXPECT_EQ(state().localStorage.Spirit, spirit - 1);
  EXPECT_FALSE(select->node().activeSelf()) << "leaving the level comes back to the menu";
  EXPECT_TRUE(main->uiMain()->UI->activeSelf());
  EXPECT_EQ(main->topBar()->background->texture, main->topBar()->spr_BG[0]);
}

TEST_F(UILevelTest, WithoutEnergyTheLevelSelectStaysUntilTheOfferPays) {
  state().localStorage.MaxLevel = 5;
  state().localStorage.LevelStar = {3, 3, 3, 3, 3, 0};
  select->show();
  run(0.1);
  state().localStorage.Spirit = 0;
  tapLevel(5);
  EXPECT_TRUE(dialogShowing("TipsNoSpirit"));
  EXPECT_TRUE(select->showing());
  // Takes over the callback that the offer would run once it has paid. Holding it must not start
  // anything; the level starts only when it is called.
  auto waiting = takeWaitingForSpirit();
  ASSERT_TRUE(waiting);
  EXPECT_TRUE(select->showing());
  EXPECT_FALSE(onBoard());

  state().localStorage.Spirit = 2;  // what the dialog grants before it answers
  // The callback remembers the tapped level: level 5 starts without a second tap, and only now
  // does the level select close.
  waiting();
  EXPECT_FALSE(select->node().activeSelf());
  ASSERT_TRUE(onBoard());
  EXPECT_EQ(main->gameLayer()->LevelIndex, 5);
}

TEST_F(UILevelTest, DotsJumpToTheirPageAndMoveTheHighlight) {
  select->show();
  run(0.1);
  Node& dots = *select->pager()->toggleList;
  // Collects every lit dot instead of the first one, so an old highlight left on beside the new
  // one fails the comparison.
  const auto highlighted = [&dots] {
    std::vector<int> on;
    for (int p = 0; p < dots.childCount(); ++p)
      if (dots.child(p)->child(1)->activeSelf()) on.push_back(p);
    return on;
  };
  EXPECT_EQ(highlighted(), std::vector<int>{0});
  tapAt(dots.child(6)->worldRect().center());
  EXPECT_EQ(highlighted(), std::vector<int>{6});
  EXPECT_EQ(select->pager()->nowPageIndex(), 6);
  // Page 6's first button stands where page 0's did.
  const Rect shown = select->listLevelCell[210]->node().worldRect();
  // Index 210 is 6 * 35, the first button of page 6. No frame runs between the tap and the checks,
  // so the jump has to be complete at once, without a scroll still under way.
  tapAt(dots.child(0)->worldRect().center());
  EXPECT_EQ(highlighted(), std::vector<int>{0});
  EXPECT_EQ(select->listLevelCell[0]->node().worldRect(), shown);
  // Equal rectangles alone would also hold if both pages stopped outside the view, so the spot
  // must lie inside PageView.
  EXPECT_TRUE(select->PageView->worldRect().contains(shown.center()));
}

}  // namespace
}  // namespace mervalo

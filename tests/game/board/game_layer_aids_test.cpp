/*
 * Presses the toolbar's undo, hint and shuffle on the full board screen and checks that gold,
 * tray, tile looks and tap behaviour agree afterwards. A press goes through the toolbar to the
 * board model, and the tile nodes then follow over several frames. Time passes only when a test
 * runs it, so a test can stop in the middle of a flight. Gold is written straight into the state
 * before a press, since an aid that cannot be paid for does nothing but open a dialog. Tests that
 * start several boards clean the old one first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/label.h"
#include "game/economy/main_bg.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game_layer_fixture.h"

namespace mervalo {
namespace {

using testing::BoardScreen;
using testing::layout;
using testing::slot;

// One press of one aid. Equal gold and goldAfter mean that the aid did not act, either because it
// was too dear or because there was nothing to do; only the first of these opens the dialog.
struct AidCase {
  const char* name;
  const char* button;
  int tiles, typeCount;
  std::vector<std::size_t> picks;  // picture numbers put in the tray first
  int gold;
  int goldAfter;
  bool noGoldDialog;
  std::size_t trayAfter;
};
// Test names print the case name, not the bytes of the struct.
inline void PrintTo(const AidCase& c, std::ostream* os) { *os << c.name; }

class GameLayerAid : public BoardScreen, public ::testing::WithParamInterface<AidCase> {};

TEST_P(GameLayerAid, Aid_ChargesOnlyWhenItActs) {
  const AidCase& c = GetParam();
  startFlat(c.tiles, c.typeCount);
  for (std::size_t w : c.picks) tapPicture(w);
  // Lets the picked tiles finish their moves before the aid is pressed.
  run(1.0f);
  // Gold is set in both the live state and the store because both are compared later; an aid that
  // does not act writes neither.
  state().localStorage.Gold = c.gold;
  prefs.setInt("Gold", c.gold);
  // Drops what the set-up picks logged and played, so the sound count below belongs to the button
  // alone.
  log.take();
  audio.take();

  // Goes through the pointer, so the button's place on the screen and its click wiring are tested
  // too.
  Node& button = *layer->src_UIGame->node().find(c.button);
  scene.pointerDown(button.worldRect().center());
  scene.pointerUp(button.worldRect().center());
  run(1.0f);

  EXPECT_EQ(state().localStorage.Gold, c.goldAfter);
  EXPECT_EQ(prefs.getInt("Gold"), c.goldAfter);
  EXPECT_EQ(dialogShowing("TipsNoGold"), c.noGoldDialog);
  EXPECT_EQ(audio.count("sound/prop.ogg"), c.goldAfter != c.gold ? 1 : 0);
  EXPECT_EQ(tray().size(), c.trayAfter);
  EXPECT_EQ(scene.find("Canvas/MainBG/Title/Gold/Value")->getComponent<Label>()->text(),
            std::to_string(c.goldAfter == c.gold ? 0 : c.goldAfter))
      << "the top bar shows a charge at once";
}

// Undo costs 50, hint 150 and shuffle 100, each tried at the exact price and at one less. The free
// cases have enough gold but nothing to do: an empty tray, one tile left to shuffle, or six single
// pictures in the tray, where the two tiles needed for a triple would make eight in a tray that is
// full at seven.
INSTANTIATE_TEST_SUITE_P(
    Costs, GameLayerAid,
    ::testing::Values(
        AidCase{"UndoWithoutEnoughGold", "btn_backup", 12, 4, {0}, 49, 49, true, 1},
        AidCase{"UndoOfAnEmptyTrayIsFree", "btn_backup", 12, 4, {}, 50, 50, false, 0},
        AidCase{"UndoCostsFifty", "btn_backup", 12, 4, {0, 1}, 50, 0, false, 1},
        AidCase{"HintWithoutEnoughGold", "btn_tip", 12, 4, {0}, 149, 149, true, 1},
        AidCase{"HintCompletesATriple", "btn_tip", 12, 4, {0}, 150, 0, false, 0},
        AidCase{"HintWithSixUnpairedTilesIsFree", "btn_tip", 21, 7, {0, 1, 2, 3, 4, 5}, 500, 500, false, 6},
        AidCase{"ShuffleWithoutEnoughGold", "btn_repeat", 12, 4, {}, 99, 99, true, 0},
        AidCase{"ShuffleCostsAHundred", "btn_repeat", 12, 4, {}, 100, 0, false, 0},
        AidCase{"ShuffleOfALoneTileIsFree", "btn_repeat", 3, 1, {0, 0}, 100, 100, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardScreen, Undo_TileFliesBackAndIsCoveredAgainUnderItsUpperTile) {
  // Tile 0 (layer 0) lies over tile 3 (layer 1).
  start(0, layout({slot(600, 600, 0), slot(900, 900, 0), slot(1100, 900, 0), slot(620, 620, 1),
                   slot(1100, 1100, 1), slot(400, 1100, 1)},
                  2));
  // Pays for exactly two undos at 50 each, so the final check for 0 shows that both were charged.
  state().localStorage.Gold = 100;
  tap(0);
  // Tile 3 is free only after tile 0 has left the board, so the order of the two taps matters.
  run(0.5f);
  tap(3);
  run(1.0f);
  CellMgr* lower = layer->cellOf(3);
  CellMgr* upper = layer->cellOf(0);
  // With one tile in the tray the second always ends up last, whether its picture matches or not.
  // Undo brings back this last tile first.
  ASSERT_EQ(layer->listFinalCell().back(), lower);

  layer->src_UIGame->onClick(UIGameButton::btn_backup);
  EXPECT_FALSE(lower->takeable) << "not pickable while it flies";
  // Slightly longer than the 0.3 s flight, so the tile has landed.
  run(0.35f);
  EXPECT_EQ(lower->node().localPosition(), lower->initPos);
  EXPECT_EQ(lower->node().size(), lower->initSize);
  EXPECT_TRUE(lower->takeable) << "its cover is still in the tray";
  EXPECT_EQ(layer->listCell(lower->i, lower->j), lower);

  layer->src_UIGame->onClick(UIGameButton::btn_backup);
  run(0.35f);
  EXPECT_EQ(upper->node().localPosition(), upper->initPos);
  // Tile 3 is locked again only now that tile 0 lies over it.
  EXPECT_FALSE(lower->takeable);
  EXPECT_EQ(lower->image->color, kCoveredColor);
  EXPECT_LT(lower->node().siblingIndex(), upper->node().siblingIndex()) << "layer 0 is drawn over layer 1";
  EXPECT_EQ(state().localStorage.Gold, 0);
  EXPECT_TRUE(layer->listFinalCell().empty());
}

TEST_F(BoardScreen, Undo_TheReturnedTileCanBeTappedAgainOnceItLands) {
  struct Case {
    std::vector<int> picks;  // tile ids, tapped in order; the last one comes back
  };
  // Tile 0 (layer 0) lies over tile 3 (layer 1): 3 comes back free while 0 is still in the tray.
  for (const Case& c : {Case{{0}}, Case{{0, 3}}, Case{{1, 2}}}) {
    SCOPED_TRACE(c.picks.back());
    start(0, layout({slot(600, 600, 0), slot(900, 900, 0), slot(1100, 900, 0), slot(620, 620, 1),
                     slot(1100, 1100, 1), slot(400, 1100, 1)},
                    2));
    // In the case {0, 3} the second tap works only because the first has uncovered tile 3.
    for (int id : c.picks) {
      tap(id);
      run(0.5f);
    }
    const std::vector<int> trayBefore = layer->board().listFinalCell();
    state().localStorage.Gold = 50;
    layer->src_UIGame->onClick(UIGameButton::btn_backup);
    run(0.35f);
    const int back = c.picks.back();
    // The checks below assume that the last tile tapped is also the last in the tray, which is the
    // one undo returns.
    ASSERT_EQ(trayBefore.back(), back);
    ASSERT_EQ(layer->listCell(layer->cellOf(back)->i, layer->cellOf(back)->j), layer->cellOf(back));

    tap(back);
    EXPECT_EQ(layer->board().listFinalCell(), trayBefore) << "it goes where it was before the undo";
    run(0.35f);
    // The tile's index in the earlier tray gives the slot on which its node must come to rest.
    const int p =
        static_cast<int>(std::find(trayBefore.begin(), trayBefore.end(), back) - trayBefore.begin());
    EXPECT_EQ(layer->cellOf(back)->node().localPosition(), GameLayer::cellFinalPoint(p));
    layer->cleanCellMap();
  }
}

// A over B and C over D, each lower tile's centre clear of its cover; E and F lie apart.
LevelInfoRoot twoStacks() {
  // A spans 550 to 650 on both axes and B 630 to 730, so they share a 20 x 20 corner while B's
  // centre at 680 stays in the open. A tap on B's centre therefore reaches B itself, even while it
  // is locked. C and D repeat this 300 units further on.
  return layout({slot(600, 600, 0), slot(680, 680, 1), slot(900, 900, 0), slot(980, 980, 1),
                 slot(1200, 400, 0), slot(400, 1200, 1)},
                2);
}
constexpr int kA = 0, kB = 1, kD = 3;

// Steps through an undo frame by frame and compares model, screen and taps on the way.
class UndoFlight : public BoardScreen {
 protected:
  // What the scripted state reports (the model), what the screen shows and what a tap does agree for every
  // board tile. Taps go only to locked tiles, which must stay where they are.
  void expectAgreement(const std::string& when) {
    SCOPED_TRACE(when);
    for (int id : layer->board().boardTiles()) {
      const CellMgr* cell = layer->cellOf(id);
      ASSERT_NE(cell, nullptr);
      // The model's answer is the reference; the grey tint and the cell's own flag must both match
      // it.
      const bool locked = !layer->board().tile(id).takeable;
      EXPECT_EQ(cell->image->color == kCoveredColor, locked) << "tile " << id << " grey";
      EXPECT_EQ(!cell->takeable, locked) << "tile " << id << " takes taps";
      // A tap on a free tile would pick it and change the board under test.
      if (!locked) continue;
      const std::vector<int> tray = layer->board().listFinalCell();
      tap(id);
      EXPECT_EQ(layer->board().listFinalCell(), tray) << "a tap on locked tile " << id << " does nothing";
    }
  }
  // Refills the gold each time, so the undo never fails for want of it.
  void undo() {
    state().localStorage.Gold = 50;
    layer->src_UIGame->onClick(UIGameButton::btn_backup);
  }
  static constexpr int kFlightFrames = 18;  // 0.3 s
};

TEST_F(UndoFlight, EveryFrameTheBoardShowsWhatItAnswers) {
  start(0, twoStacks());
  tap(kA);
  run(0.5f);
  ASSERT_TRUE(layer->board().tile(kB).takeable);
  undo();
  // Runs six frames past the flight so that the landing falls inside the loop. Checking before the
  // update makes frame 0 the moment right after the press.
  for (int frame = 0; frame < kFlightFrames + 6; ++frame) {
    expectAgreement("frame " + std::to_string(frame));
    scene.update(kFrame);
  }
  EXPECT_FALSE(layer->board().tile(kB).takeable) << "A has landed on B";
  // C never moved, so D stays locked throughout.
  EXPECT_FALSE(layer->board().tile(kD).takeable);
  expectAgreement("landed");
}

// The tiles under the returning one turn grey when it lands, not while it is still in the air: until then
// they can be taken.
TEST_F(UndoFlight, TilesUnderTheReturningTileStayFreeUntilItLands) {
  // Frames 1, 9 and 17 are the start, the middle and the last moment before the landing at 18.
  for (int frame : {1, kFlightFrames / 2, kFlightFrames - 1}) {
    SCOPED_TRACE(frame);
    start(0, twoStacks());
    tap(kA);
    run(0.5f);
    undo();
    for (int f = 0; f < frame; ++f) scene.update(kFrame);
    EXPECT_EQ(layer->board().tile(kA).place, TilePlace::Returning);
    EXPECT_NE(layer->cellOf(kB)->image->color, kCoveredColor);
    tap(kB);
    // A left the tray when the undo began, so B is alone in it.
    EXPECT_EQ(layer->board().listFinalCell(), std::vector<int>{kB});
    run(0.5f);
    // A still lands on its own place, although the tile it used to cover is gone.
    EXPECT_EQ(layer->board().tile(kA).place, TilePlace::Board);
    EXPECT_TRUE(layer->board().tile(kA).takeable);
    expectAgreement("landed over nothing");
    layer->cleanCellMap();
  }
}

// The hint and the shuffle see the whole board, so a tile still flying back lands first.
TEST_F(UndoFlight, AnAidDuringTheFlightLandsTheTileFirst) {
  for (UIGameButton aid : {UIGameButton::btn_tip, UIGameButton::btn_repeat}) {
    start(0, twoStacks());
    tap(kA);
    run(0.5f);
    undo();
    scene.update(kFrame);
    // Enough for either aid, as the undo has used up the 50.
    state().localStorage.Gold = 150;
    layer->src_UIGame->onClick(aid);
    // Only "not in flight" can be asked for both aids, because the hint may take A off the board
    // again.
    EXPECT_NE(layer->board().tile(kA).place, TilePlace::Returning);
    if (aid == UIGameButton::btn_repeat) {
      EXPECT_EQ(layer->cellOf(kA)->node().localPosition(), layer->cellOf(kA)->initPos);
      EXPECT_FALSE(layer->board().tile(kB).takeable);
    }
    expectAgreement(aid == UIGameButton::btn_tip ? "hint" : "shuffle");
    run(1.0f);
    expectAgreement("after the aid");
    layer->cleanCellMap();
  }
}

TEST_F(BoardScreen, Hint_TakesCoveredTilesAndTheirTripleVanishes) {
  // Three tiles of one picture, each under a tile of the layer above.
  start(0, layout({slot(500, 500, 0), slot(800, 500, 0), slot(1100, 500, 0), slot(520, 520, 1),
                   slot(820, 520, 1), slot(1120, 520, 1)},
                  2));
  state().localStorage.Gold = 150;
  audio.take();
  layer->src_UIGame->onClick(UIGameButton::btn_tip);
  EXPECT_TRUE(layer->listFinalCell().empty()) << "the triple vanished at once";
  // With an empty tray the hint has to supply all three tiles of a triple, leaving 6 - 3 = 3.
  EXPECT_EQ(layer->board().nowCellCount(), 3);
  EXPECT_EQ(audio.take(), (std::vector<std::string>{"sound/prop.ogg", "sound/remove.ogg", "sound/star.ogg"}))
      << "the aid's sound comes first, then what the aid does";
  run(1.0f);
  EXPECT_EQ(layer->child_Game->childCount(), 3);
  // Three of six tiles are gone, so the bar stands at half its width.
  EXPECT_FLOAT_EQ(layer->src_UIGameGress->GressIndex->size().x, UIGameGress::kFullWidth / 2);
}

TEST_F(BoardScreen, Shuffle_KeepsEachPictureCountAndTheGreyTiles) {
  start(0, layout({slot(500, 500, 0), slot(800, 500, 0), slot(1100, 500, 0), slot(520, 520, 1),
                   slot(820, 520, 1), slot(1120, 520, 1), slot(500, 900, 0), slot(800, 900, 0),
                   slot(1100, 900, 0)},
                  3));
  // Counts the tiles of each picture and notes which are grey, in board order. It also checks that
  // each tile shows the sprite of its picture, so the shuffle must update the nodes and not just
  // the model.
  auto census = [&] {
    std::vector<int> counts(CellMgr::kPictureCount, 0);
    std::vector<bool> grey;
    for (int id : layer->board().boardTiles()) {
      const CellMgr* cell = layer->cellOf(id);
      ++counts[static_cast<std::size_t>(cell->colorType)];
      grey.push_back(cell->image->color == kCoveredColor);
      EXPECT_EQ(cell->picture->texture, cell->sprList[static_cast<std::size_t>(cell->colorType)]);
    }
    return std::make_pair(counts, grey);
  };
  const auto before = census();
  state().localStorage.Gold = 100;
  layer->src_UIGame->onClick(UIGameButton::btn_repeat);
  EXPECT_EQ(census(), before);
  EXPECT_EQ(state().localStorage.Gold, 0);
}

TEST_F(BoardScreen, Toolbar_DoubleRewardShowsOnlyInCashMode) {
  // The second true shows that the button comes back after it was hidden.
  for (bool cash : {true, false, true}) {
    state().isWangzhuan = cash;
    main->showScene(SceneType::Main, 0);
    startFlat(3, 1);
    EXPECT_EQ(layer->src_UIGame->doubleReward->activeSelf(), cash) << cash;
    layer->cleanCellMap();
  }
}

TEST_F(BoardScreen, Toolbar_PayoutCardClickIsCountedInAndOutOfCashMode) {
  startFlat(3, 1);
  for (bool cash : {true, false}) {
    state().isWangzhuan = cash;
    log.take();
    layer->src_UIGame->onClick(UIGameButton::btn_kabao);
    EXPECT_EQ(countLogged("LogEvent: dualgiftcard_click"), 1) << cash;
    Tips& tips = *main->tips();
    ASSERT_NE(tips.ChoosePay, nullptr);
    EXPECT_EQ(tips.openDialog(), tips.ChoosePay) << cash << ": the payout-card popup opens";
    // Closes the popup so that the next pass has to open it anew.
    tips.hideAll();
  }
  EXPECT_EQ(layer->board().boardTiles().size(), 3u) << "the board is left alone";
}

TEST_F(BoardScreen, Toolbar_DevelopmentJumpBuildsTheNextLevelForFree) {
  startFlat(3, 1, 3);
  const int spirit = state().localStorage.Spirit;
  layer->src_UIGame->tempbtn();
  EXPECT_EQ(layer->LevelIndex, 4);
  EXPECT_TRUE(logged("Now Level 4"));
  EXPECT_EQ(state().localStorage.Spirit, spirit);
  // Level 4 still has the start-up layout of three tiles, as only level 3 was replaced.
  EXPECT_EQ(layer->board().boardTiles().size(), 3u);
}

}  // namespace
}  // namespace mervalo

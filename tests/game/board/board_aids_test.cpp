/*
 * Drives the board model through undo, hint, shuffle and restart, and checks the tray, the
 * covering and the tile counts after each. A shared fixture owns the random source, the log, the
 * board and the layout. A test first builds a layout, which also records the pictures found on the
 * board, and picking by picture index relies on that record. Tests that depend on a random draw
 * either reseed the shared source and predict the draw from a copy, or repeat over many seeds and
 * expect the same outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board_fixtures.h"
#include "engine/services/random.h"
#include "game/board/board_model.h"
#include "game/board/board_random.h"

namespace mervalo {
namespace {

using testing::layout;
using testing::logHas;
using testing::pickableOf;
using testing::picturesOf;
using testing::slot;
using testing::trayPictures;

// The tray position the next whole-number draw from `random` gives for `count` places.
int nextDraw(const Random& random, int count) {
  // Drawing from a copy leaves `random` where it was, so the board's own next draw gives the same
  // number. A count of 2 draws over 0..1.
  Random probe = random;
  return static_cast<int>(drawRandom(probe, 0, static_cast<float>(count - 1), 0));
}

class BoardAids : public ::testing::Test {
 protected:
  void build(const LevelInfoRoot& root) {
    // The caller's layout is often a temporary. The fixture's copy keeps the pointer given to the
    // board valid for the rest of the test.
    root_ = root;
    ASSERT_TRUE(board_.build(&root_));
    pictures_ = picturesOf(board_);
  }
  // `which` is an index into `pictures_`, not a picture number, and `at` throws when it is out of
  // range. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
  // value.
  PickResult pickPicture(std::size_t which) {
    const int id = pickableOf(board_, pictures_.at(which));
    EXPECT_GE(id, 0);
    return board_.pick(id);
  }
  // Tiles in the tray are not counted, so equal maps before and after a shuffle mean that no
  // picture moved between board and tray.
  std::map<int, int> boardPictureCounts() const {
    std::map<int, int> counts;
    for (int id : board_.boardTiles()) ++counts[board_.tile(id).colorType];
    return counts;
  }

  // Members are constructed in the order declared: the source and the log must stand before the
  // board that is built on them.
  Random random_{8};
  MemoryLog log_;
  BoardModel board_{random_, log_};
  LevelInfoRoot root_;
  std::vector<int> pictures_;
};

TEST_F(BoardAids, Undo_EmptyTrayDoesNothing) {
  build(testing::flatLayout(9, 3));
  EXPECT_FALSE(board_.undo().done);
}

TEST_F(BoardAids, Undo_RightmostTrayTileGoesBackAndIsCoveredAgain) {
  // Tile 0 on top covers tile 1; both show the one picture.
  build(layout({slot(0, 0, 0), slot(50, 0, 1), slot(600, 600, 1)}, 1));
  // The order matters: tile 1 cannot be taken until tile 0 has left it.
  board_.pick(0);
  board_.pick(1);
  EXPECT_EQ(board_.listFinalCell(), (std::vector<int>{0, 1}));

  const UndoResult first = board_.undo();
  EXPECT_TRUE(first.done);
  EXPECT_EQ(first.tileId, 1);
  // Tile 1 is the first slot of layer 1, hence cell (1, 0). It is still takeable because its
  // cover, tile 0, is in the tray.
  EXPECT_EQ(board_.cellAt(1, 0), 1);
  EXPECT_TRUE(board_.tile(1).takeable);

  const UndoResult second = board_.undo();
  EXPECT_EQ(second.tileId, 0);
  EXPECT_EQ(board_.cellAt(0, 0), 0);
  EXPECT_TRUE(board_.tile(0).takeable);
  EXPECT_FALSE(board_.tile(1).takeable);
  // The list names the returned tile itself and the one it covers again. The tile at (600, 600)
  // overlaps neither and is absent.
  EXPECT_EQ(second.coveringChanged, (std::vector<int>{0, 1}));
  EXPECT_EQ(board_.nowCellCount(), 3);
  EXPECT_TRUE(board_.listFinalCell().empty());
}

TEST_F(BoardAids, Undo_TakesTheRightmostTileNotTheLastPicked) {
  build(testing::flatLayout(9, 3));
  pickPicture(0);
  const PickResult b = pickPicture(1);
  // The tray now reads 0, 0, 1 by picture index. Undo goes by position, so it returns the tile of
  // picture 1 although that was picked second of three.
  pickPicture(0);  // lands left of b
  EXPECT_EQ(board_.undo().tileId, b.tileId);
  EXPECT_EQ(trayPictures(board_), (std::vector<int>{pictures_[0], pictures_[0]}));
}

TEST_F(BoardAids, Undo_AReturningTileCoversNothingUntilItLands) {
  // Tile 0 on top covers tile 1.
  build(layout({slot(0, 0, 0), slot(50, 0, 1), slot(600, 600, 1)}, 1));
  board_.pick(0);
  const UndoResult undo = board_.startUndo();
  ASSERT_TRUE(undo.done);
  EXPECT_EQ(undo.tileId, 0);
  EXPECT_EQ(board_.tile(0).place, TilePlace::Returning);
  EXPECT_TRUE(board_.listFinalCell().empty());
  EXPECT_EQ(board_.cellAt(0, 0), -1) << "on neither the board nor the tray while it flies";
  EXPECT_FALSE(board_.pick(0).moved);
  EXPECT_TRUE(board_.tile(1).takeable);

  EXPECT_EQ(board_.land(0), (std::vector<int>{0, 1}));
  EXPECT_EQ(board_.cellAt(0, 0), 0);
  EXPECT_FALSE(board_.tile(1).takeable);
  EXPECT_TRUE(board_.land(0).empty()) << "a tile lands once";

  // Taken while its cover was flying, the lower tile stays in the tray; the cover lands over nothing.
  board_.pick(0);
  board_.startUndo();
  // With tile 0 in flight nothing covers tile 1, so it can be taken. The landing then reports tile
  // 0 alone, where the earlier one reported both.
  EXPECT_TRUE(board_.pick(1).moved);
  EXPECT_EQ(board_.land(0), (std::vector<int>{0}));
  EXPECT_EQ(board_.listFinalCell(), std::vector<int>{1});
}

TEST_F(BoardAids, Hint_EmptyTrayMakesATripleEvenOfCoveredTiles) {
  // One large top tile covers five lower ones: at least two of the triple lie under it.
  std::vector<LevelInfoDataItem> slots = {slot(600, 600, 0, 500, 500)};
  for (int k = 0; k < 5; ++k) slots.push_back(slot(450 + k * 70, 600, 1));
  // Six tiles over two pictures make three of each, so the hint has to use every tile of the
  // picture it chooses.
  build(layout(slots, 2));
  const HintResult hint = board_.hint();
  ASSERT_TRUE(hint.done);
  ASSERT_EQ(hint.picks.size(), 3u);
  EXPECT_EQ(hint.picks.back().triple.size(), 3u);
  for (const PickResult& p : hint.picks) EXPECT_EQ(board_.tile(p.tileId).colorType, hint.picture);
  EXPECT_TRUE(board_.listFinalCell().empty());
  EXPECT_EQ(board_.nowCellCount(), 3);
}

TEST_F(BoardAids, Hint_OneTileInTrayTakesTwoMore) {
  build(testing::flatLayout(9, 3));
  pickPicture(1);
  const HintResult hint = board_.hint();
  ASSERT_TRUE(hint.done);
  EXPECT_EQ(hint.picture, pictures_[1]);
  EXPECT_EQ(hint.picks.size(), 2u);
  EXPECT_TRUE(board_.listFinalCell().empty());
}

TEST_F(BoardAids, Hint_PairInTrayTakesOneOrTwoByTheDrawnPosition) {
  bool saw[2] = {false, false};
  for (std::uint64_t seed = 1; seed <= 40 && !(saw[0] && saw[1]); ++seed) {
    build(testing::flatLayout(12, 2));  // six of each picture
    pickPicture(0);
    pickPicture(0);
    // Reseeding comes after the build and the picks, which may draw too. Only then does the copy
    // in `nextDraw` start from the same state as the hint.
    random_.reseed(seed);
    const int q = nextDraw(random_, 2);
    saw[q] = true;
    const HintResult hint = board_.hint();
    ASSERT_TRUE(hint.done);
    EXPECT_EQ(hint.picture, pictures_[0]);
    // q = 0 has its partner at q + 1: one tile completes the triple. q = 1 has none: two are taken,
    // the first completes the triple and the second stays.
    EXPECT_EQ(hint.picks.size(), q == 0 ? 1u : 2u);
    EXPECT_EQ(hint.picks[0].triple.size(), 3u);
    // For q = 1 the tray holds 2 + 2 = 4 equal tiles, of which three leave and one stays.
    EXPECT_EQ(trayPictures(board_), q == 0 ? std::vector<int>{} : std::vector<int>{pictures_[0]});
  }
  // Guards against a run in which the seeds showed only one of the two branches.
  EXPECT_TRUE(saw[0] && saw[1]);
}

TEST_F(BoardAids, Hint_SixTilesCompletesAPairInsteadOfFillingTheTray) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    build(testing::flatLayout(21, 7));
    // Six tiles leave one free place in the tray of seven. Only picture 2, which already has a
    // pair, can reach three with one more tile, whatever position is drawn.
    for (std::size_t w : {1, 2, 2, 3, 4, 5}) pickPicture(w);
    random_.reseed(seed);
    const HintResult hint = board_.hint();
    ASSERT_TRUE(hint.done) << seed;
    EXPECT_EQ(hint.picture, pictures_[2]);
    ASSERT_EQ(hint.picks.size(), 1u);
    EXPECT_EQ(hint.picks[0].triple.size(), 3u);
    EXPECT_EQ(trayPictures(board_),
              (std::vector<int>{pictures_[1], pictures_[3], pictures_[4], pictures_[5]}));
  }
}

TEST_F(BoardAids, Hint_SixTilesWithoutAPairDoesNothing) {
  build(testing::flatLayout(21, 7));
  // Six different pictures would each need two more tiles, and there is one free place.
  for (std::size_t w : {0, 1, 2, 3, 4, 5}) pickPicture(w);
  // Held by value, so it stays a snapshot to compare with after the hint.
  const std::vector<int> before = board_.listFinalCell();
  const HintResult hint = board_.hint();
  EXPECT_FALSE(hint.done);
  EXPECT_TRUE(hint.picks.empty());
  EXPECT_EQ(board_.listFinalCell(), before);
  EXPECT_TRUE(logHas(log_, "无法补充"));
}

TEST_F(BoardAids, Hint_FullTrayDoesNothing) {
  build(testing::flatLayout(21, 7));
  // One more tile of picture 0 would complete a triple, but all seven places are taken and the
  // hint still refuses.
  for (std::size_t w : {0, 0, 1, 2, 3, 4, 5}) pickPicture(w);
  ASSERT_TRUE(board_.isFull());
  EXPECT_FALSE(board_.hint().done);
  EXPECT_EQ(board_.listFinalCell().size(), 7u);
}

TEST_F(BoardAids, Shuffle_KeepsPictureCountsAndCovering) {
  std::vector<LevelInfoDataItem> slots;
  for (int k = 0; k < 12; ++k) slots.push_back(slot(400 + k * 100, 400, 0));
  // Each lower tile is shifted by (50, 50) and so overlaps at least one tile of the upper row. The
  // board thus starts with both free and locked tiles.
  for (int k = 0; k < 12; ++k) slots.push_back(slot(450 + k * 100, 450, 1));
  build(layout(slots, 4));
  pickPicture(0);
  const auto countsBefore = boardPictureCounts();
  // Holds the takeable flags, true for a free tile, in the order of `tiles()`. The comparison
  // below indexes them by tile id.
  std::vector<bool> lockedBefore;
  for (const BoardTile& t : board_.tiles()) lockedBefore.push_back(t.takeable);
  const std::vector<int> trayBefore = board_.listFinalCell();
  const int trayPicture = board_.tile(trayBefore[0]).colorType;

  const ShuffleResult shuffle = board_.shuffle();
  EXPECT_TRUE(shuffle.done);
  EXPECT_EQ(shuffle.tiles, board_.boardTiles());
  EXPECT_EQ(boardPictureCounts(), countsBefore);
  for (const BoardTile& t : board_.tiles())
    EXPECT_EQ(t.takeable, lockedBefore[static_cast<std::size_t>(t.id)]);
  EXPECT_EQ(board_.listFinalCell(), trayBefore);
  EXPECT_EQ(board_.tile(trayBefore[0]).colorType, trayPicture);
  // A tile in the tray still counts as present: 23 on the board and one in the tray. The number
  // falls only when a triple leaves.
  EXPECT_EQ(board_.nowCellCount(), 24);
}

TEST_F(BoardAids, Shuffle_FewerThanTwoBoardTilesDoesNothing) {
  build(testing::flatLayout(3, 1));
  // Two of the three tiles go to the tray, which leaves a single board tile with nothing to swap
  // with.
  board_.pick(0);
  board_.pick(1);
  EXPECT_FALSE(board_.shuffle().done);
}

TEST_F(BoardAids, Restart_NewDealOfTheSameLevelFromZero) {
  build(testing::flatLayout(12, 4));
  // The three equal tiles leave as a triple and the fourth pick stays in the tray, so restart has
  // progress, a tray and missing tiles to reset.
  for (int n = 0; n < 3; ++n) pickPicture(0);
  pickPicture(1);
  ASSERT_GT(board_.progress(), 0.0f);
  ASSERT_TRUE(board_.restart());
  EXPECT_EQ(board_.cellCount(), 12);
  EXPECT_EQ(board_.nowCellCount(), 12);
  EXPECT_TRUE(board_.listFinalCell().empty());
  EXPECT_EQ(board_.boardTiles().size(), 12u);
  EXPECT_EQ(board_.progress(), 0.0f);
  for (const BoardTile& t : board_.tiles()) EXPECT_EQ(t.place, TilePlace::Board);
}

}  // namespace
}  // namespace mervalo

/*
 * Plays on BoardModel alone, with no scene and no running time, so the result of a pick is checked
 * as soon as it returns. The fixture builds a layout, deals from a fixed seed and then notes which
 * pictures came up. Tests name a picture by its number in that list, so build must come before any
 * pick by number. The checks compare the returned PickResult with what the tray, the tile places
 * and the board state say afterwards.
 */
#include <gtest/gtest.h>

#include "board_fixtures.h"
#include "engine/services/random.h"
#include "game/board/board_model.h"

namespace mervalo {
namespace {

using testing::pickableOf;
using testing::picturesOf;
using testing::trayPictures;

class BoardPlay : public ::testing::Test {
 protected:
  // One flat layer: every tile can be tapped, so a test picks pictures in any order it likes.
  void build(int count, int typeCount) {
    root_ = testing::flatLayout(count, typeCount);
    ASSERT_TRUE(board_.build(&root_));
    pictures_ = picturesOf(board_);
  }
  // With no free tile of that picture the id is -1: the expectation fails, but the pick still runs
  // and moves nothing.
  PickResult pickPicture(std::size_t which) {
    const int id = pickableOf(board_, pictures_.at(which));
    EXPECT_GE(id, 0);
    return board_.pick(id);
  }
  std::vector<int> pictures(std::initializer_list<std::size_t> which) {
    std::vector<int> result;
    for (std::size_t w : which) result.push_back(pictures_.at(w));
    return result;
  }

  // Declared before board_, which is constructed from it; members are initialised in declaration
  // order.
  Random random_{21};
  BoardModel board_{random_};
  LevelInfoRoot root_;
  std::vector<int> pictures_;
};

// The tray goes from [A, B] to [A, A, B]: the second A takes index 1 and B is reported as shifted.
TEST_F(BoardPlay, Tray_PickLandsAfterTheLastEqualPicture) {
  build(9, 3);
  pickPicture(0);
  const PickResult b = pickPicture(1);
  EXPECT_TRUE(b.appended);
  EXPECT_EQ(b.insertedAt, 1);
  const PickResult a = pickPicture(0);
  EXPECT_TRUE(a.moved);
  EXPECT_FALSE(a.appended);
  EXPECT_EQ(a.insertedAt, 1);
  EXPECT_EQ(a.shifted, std::vector<int>{b.tileId});
  EXPECT_TRUE(a.triple.empty());
  EXPECT_EQ(trayPictures(board_), pictures({0, 0, 1}));
  EXPECT_EQ(board_.tile(a.tileId).place, TilePlace::Tray);
  EXPECT_FALSE(board_.tile(a.tileId).takeable);
  EXPECT_EQ(board_.cellAt(board_.tile(a.tileId).i, board_.tile(a.tileId).j), -1);
}

// The third A enters [A, A, B] at index 2 and pushes B on before the triple goes. The triple lists
// the newest tile first.
TEST_F(BoardPlay, Tray_ThirdEqualTileVanishesAtOnce) {
  build(9, 3);
  const PickResult first = pickPicture(0);
  const PickResult second = pickPicture(0);
  const PickResult other = pickPicture(1);
  const PickResult third = pickPicture(0);
  EXPECT_EQ(third.insertedAt, 2);
  EXPECT_EQ(third.shifted, std::vector<int>{other.tileId});
  EXPECT_EQ(third.triple, (std::vector<int>{third.tileId, second.tileId, first.tileId}));
  EXPECT_EQ(third.tripleAt, 0);
  EXPECT_EQ(trayPictures(board_), pictures({1}));
  // Tiles in the tray still count: five on the board and one in the tray.
  EXPECT_EQ(board_.nowCellCount(), 6);
  EXPECT_EQ(board_.cellCount(), 9);
  for (int id : third.triple) EXPECT_EQ(board_.tile(id).place, TilePlace::Removed);
}

// The seventh tile completes a triple, so 7 - 3 = 4 remain; fullness is judged only after the
// triple has gone.
TEST_F(BoardPlay, Tray_SixTilesWithAPairOfThePickStayInPlay) {
  build(21, 7);
  for (std::size_t w : {0, 0, 1, 2, 3, 4}) pickPicture(w);
  const PickResult last = pickPicture(0);
  EXPECT_EQ(last.triple.size(), 3u);
  EXPECT_EQ(board_.listFinalCell().size(), 4u);
  EXPECT_EQ(board_.state(), BoardState::Playing);
}

TEST_F(BoardPlay, Tray_SeventhTileFillsItAndLaterTapsAreIgnored) {
  build(21, 7);
  for (std::size_t w : {0, 1, 2, 3, 4, 5}) pickPicture(w);
  EXPECT_FALSE(board_.isFull());
  EXPECT_TRUE(pickPicture(6).moved);
  EXPECT_TRUE(board_.isFull());
  EXPECT_EQ(board_.state(), BoardState::Lost);
  const std::vector<int> before = board_.listFinalCell();
  // A free tile of this picture is still on the board; the pick is refused because the game is
  // lost.
  const PickResult ignored = pickPicture(0);
  EXPECT_FALSE(ignored.moved);
  EXPECT_EQ(board_.listFinalCell(), before);
  EXPECT_EQ(board_.boardTiles().size(), 14u);
}

TEST_F(BoardPlay, Pick_CoveredOrGoneTilesAreIgnored) {
  // Tile 0 hides half of tile 1, since the lower layer number lies on top. Ids -1 and 3 fall just
  // outside the three tiles.
  root_ = testing::layout({testing::slot(0, 0, 0), testing::slot(50, 0, 1), testing::slot(600, 600, 1)}, 1);
  ASSERT_TRUE(board_.build(&root_));
  EXPECT_FALSE(board_.pick(1).moved);
  EXPECT_FALSE(board_.pick(-1).moved);
  EXPECT_FALSE(board_.pick(3).moved);
  EXPECT_TRUE(board_.pick(0).moved);
  EXPECT_FALSE(board_.pick(0).moved);
  EXPECT_FALSE(board_.eventCellTouch(0, 0).moved);
  EXPECT_EQ(board_.listFinalCell().size(), 1u);
}

TEST_F(BoardPlay, End_EmptyBoardAndTrayIsWon) {
  build(9, 3);
  // The tray ends as [C, C] with the last C still on the board, one pick before the win.
  for (std::size_t w : {0, 1, 0, 2, 1, 0, 2, 1}) pickPicture(w);
  EXPECT_EQ(board_.state(), BoardState::Playing);
  EXPECT_FALSE(board_.isCleared());
  EXPECT_EQ(pickPicture(2).triple.size(), 3u);
  EXPECT_TRUE(board_.isCleared());
  EXPECT_EQ(board_.state(), BoardState::Won);
  EXPECT_EQ(board_.progress(), 1.0f);
  EXPECT_EQ(board_.stars(), 3);
}

TEST_F(BoardPlay, Progress_FollowsTriplesAndLightsStars) {
  build(30, 10);
  struct Step {
    int triples;
    float progress;
    int stars;
  };
  const Step steps[] = {{1, 0.1f, 0}, {2, 0.2f, 0}, {3, 0.3f, 1}, {5, 0.5f, 1},
                        {6, 0.6f, 2}, {9, 0.9f, 2}, {10, 1.0f, 3}};
  int done = 0;
  for (const Step& s : steps) {
    // Steps are cumulative, so only the missing triples are played: from 3 to 5 means pictures 3
    // and 4. Each triple is 3 of 30 tiles, or 0.1.
    while (done < s.triples) {
      for (int n = 0; n < 3; ++n) pickPicture(static_cast<std::size_t>(done));
      ++done;
    }
    EXPECT_FLOAT_EQ(board_.progress(), s.progress) << s.triples;
    EXPECT_EQ(board_.stars(), s.stars) << s.triples;
  }
}

TEST(BoardStars, ThresholdsAtThirtySixtyAndHundredPercent) {
  const std::pair<float, int> cases[] = {{0.0f, 0},  {-1.0f, 0}, {0.29f, 0}, {0.3f, 1},
                                         {0.59f, 1}, {0.6f, 2},  {0.99f, 2}, {1.0f, 3}};
  for (auto [share, stars] : cases) EXPECT_EQ(BoardModel::starsFor(share), stars) << share;
}

}  // namespace
}  // namespace mervalo

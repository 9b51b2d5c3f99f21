#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixtures.h"
#include "engine/services/random.h"
#include "game/board/board_deal.h"
#include "game/board/board_model.h"

namespace mervalo {
namespace {

using testing::layout;
using testing::logHas;
using testing::slot;

struct BrokenCase {
  const char* name;
  LevelInfoRoot root;
  const char* logged;
};

TEST(BoardBuild_Broken, NoTilesAndALogLine) {
  std::vector<LevelInfoDataItem> tooMany;
  for (int k = 0; k < 102; ++k) tooMany.push_back(slot(400 + (k % 10) * 100, 300 + (k / 10) * 100, 0));
  const BrokenCase cases[] = {
      {"12 slots, 5 pictures", testing::flatLayout(12, 5), "颜色种类和块总数不对称"},
      {"10 slots", testing::flatLayout(10, 2), "颜色种类和块总数不对称"},
      {"no slots", layout({}, 1), "颜色种类和块总数不对称"},
      {"18 pictures", testing::flatLayout(54, 18), "ColorType 18"},
      {"no pictures", testing::flatLayout(9, 0), "ColorType 0"},
      {"layer 4", layout({slot(0, 0, 0), slot(0, 0, 1), slot(0, 0, 4)}, 1), "layer 4"},
      {"negative layer", layout({slot(0, 0, 0), slot(0, 0, -1), slot(0, 0, 1)}, 1), "layer -1"},
      {"gap between layers", layout({slot(0, 0, 0), slot(0, 0, 2), slot(0, 0, 2)}, 1), "empty layer"},
      {"102 slots in a layer", layout(tooMany, 2), "more than 100"},
  };
  for (const BrokenCase& c : cases) {
    Random random(1);
    MemoryLog log;
    BoardModel board(random, log);
    EXPECT_FALSE(board.build(&c.root)) << c.name;
    EXPECT_TRUE(board.tiles().empty()) << c.name;
    EXPECT_TRUE(board.boardTiles().empty()) << c.name;
    EXPECT_EQ(board.CellCount(), 0) << c.name;
    EXPECT_EQ(board.state(), BoardState::Empty) << c.name;
    EXPECT_FALSE(board.isCleared()) << c.name;
    EXPECT_TRUE(logHas(log, c.logged)) << c.name;
  }
}

TEST(BoardBuild_Broken, NoLayoutForTheLevel) {
  Random random(1);
  MemoryLog log;
  BoardModel board(random, log);
  EXPECT_FALSE(board.build(nullptr));
  EXPECT_FALSE(board.restart());
  EXPECT_TRUE(board.tiles().empty());
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(BoardBuild_Layers, ListCellHoldsSlotIndexWithinLayerAndMaxZOrder) {
  struct Case {
    std::vector<int> layers;  // layer of each slot, in layout order
    int maxZOrder;
  };
  const Case cases[] = {
      {{0, 0, 0}, 1},
      {{1, 0, 1, 0, 0, 1}, 2},
      {{0, 1, 2}, 3},
      {{3, 2, 1, 0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    std::vector<LevelInfoDataItem> slots;
    for (std::size_t k = 0; k < c.layers.size(); ++k)
      slots.push_back(slot(400 + static_cast<int>(k) * 10, 400 + static_cast<int>(k) * 10, c.layers[k]));
    const LevelInfoRoot root = layout(slots, 1);
    Random random(2);
    BoardModel board(random);
    ASSERT_TRUE(board.build(&root));
    EXPECT_EQ(board.MaxZOrder(), c.maxZOrder);
    EXPECT_EQ(board.CellCount(), static_cast<int>(c.layers.size()));
    EXPECT_EQ(board.NowCellCount(), board.CellCount());
    std::vector<int> nextSlot(4, 0);
    for (std::size_t k = 0; k < c.layers.size(); ++k) {
      const BoardTile& t = board.tile(static_cast<int>(k));
      EXPECT_EQ(t.id, static_cast<int>(k));
      EXPECT_EQ(t.i, c.layers[k]);
      EXPECT_EQ(t.j, nextSlot[static_cast<std::size_t>(c.layers[k])]++);
      EXPECT_EQ(board.cellAt(t.i, t.j), t.id);
      EXPECT_EQ(t.initPos, (Vec2{850.0f - t.x, 850.0f - t.y}));
    }
  }
}

// A layer-0 tile at (0, 0) and a layer-1 tile at (dx, dy), both 100 x 100, plus a free tile far away.
struct CoverCase {
  int dx, dy;
  bool locked;
};

TEST(BoardBuild_Covering, OverlapLocksButTouchingEdgesDoNot) {
  const CoverCase cases[] = {
      {0, 0, true},    {99, 0, true},  {100, 0, false},  {-99, 0, true}, {-100, 0, false}, {0, 99, true},
      {0, 100, false}, {0, -99, true}, {0, -100, false}, {99, 99, true}, {100, 99, false}, {150, 0, false},
  };
  for (const CoverCase& c : cases) {
    const LevelInfoRoot root = layout({slot(0, 0, 0), slot(c.dx, c.dy, 1), slot(600, 600, 1)}, 1);
    Random random(1);
    BoardModel board(random);
    ASSERT_TRUE(board.build(&root));
    EXPECT_EQ(!board.tile(1).isTouch, c.locked) << c.dx << "," << c.dy;
    EXPECT_TRUE(board.tile(2).isTouch);
    // The lower tile is free as soon as the one above it leaves.
    const PickResult pick = board.pick(0);
    ASSERT_TRUE(pick.moved);
    EXPECT_TRUE(board.tile(1).isTouch);
    EXPECT_EQ(pick.uncovered, c.locked ? std::vector<int>{1} : std::vector<int>{});
  }
}

TEST(BoardBuild_Covering, OnlyTheLayerDirectlyAboveCounts) {
  // Layer 2 tile 2 lies under layer-0 tile 0 but under no layer-1 tile; tile 5 lies under layer-1 tile 1.
  const LevelInfoRoot root = layout({slot(0, 0, 0), slot(600, 600, 1), slot(0, 0, 2), slot(900, 900, 0),
                                     slot(300, 300, 1), slot(600, 650, 2)},
                                    2);
  Random random(1);
  BoardModel board(random);
  ASSERT_TRUE(board.build(&root));
  EXPECT_TRUE(board.tile(2).isTouch);
  EXPECT_FALSE(board.tile(5).isTouch);
  EXPECT_TRUE(board.tile(1).isTouch);
  EXPECT_TRUE(board.pick(2).moved);
  EXPECT_FALSE(board.pick(5).moved);
}

TEST(BoardBuild_TopLayer, DealtAgainUntilTheTopLayerHasAnEqualPair) {
  // Two top tiles over four lower ones, two pictures: the first deal often gives the top two different ones.
  const LevelInfoRoot root = layout(
      {slot(0, 0, 0), slot(300, 0, 0), slot(0, 0, 1), slot(300, 0, 1), slot(0, 300, 1), slot(300, 300, 1)},
      2);
  bool sawRedeal = false;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    // The deals the board will draw, in order; it keeps the first with an equal top pair.
    Random replay(seed);
    int rejected = 0;
    std::vector<int> kept;
    for (;;) {
      kept = dealColorType(replay, 6, 2);
      if (kept[0] == kept[1]) break;
      ++rejected;
    }
    Random random(seed);
    MemoryLog log;
    BoardModel board(random, log);
    ASSERT_TRUE(board.build(&root));
    EXPECT_EQ(board.ColorType(), kept) << seed;
    EXPECT_EQ(board.tile(0).colorType, board.tile(1).colorType);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "第一排没有相同颜色"), rejected) << seed;
    sawRedeal = sawRedeal || rejected > 0;
  }
  EXPECT_TRUE(sawRedeal);
}

TEST(BoardBuild_TopLayer, ASingleTopTileIsNeverDealtAgain) {
  const LevelInfoRoot root = layout(
      {slot(0, 0, 0), slot(0, 0, 1), slot(300, 0, 1), slot(0, 300, 1), slot(300, 300, 1), slot(150, 150, 1)},
      2);
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Random replay(seed);
    const std::vector<int> first = dealColorType(replay, 6, 2);
    Random random(seed);
    MemoryLog log;
    BoardModel board(random, log);
    ASSERT_TRUE(board.build(&root));
    EXPECT_EQ(board.ColorType(), first);
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(BoardBuild_Replay, SameSeedSameBoard) {
  const LevelInfoRoot root = testing::flatLayout(24, 5);
  Random a(11), b(11);
  BoardModel first(a), second(b);
  ASSERT_TRUE(first.build(&root));
  ASSERT_TRUE(second.build(&root));
  EXPECT_EQ(first.ColorType(), second.ColorType());
  for (const BoardTile& t : first.tiles()) EXPECT_EQ(t.colorType, second.tile(t.id).colorType);
}

TEST(BoardBuild_Clear, LeavesAnEmptyBoard) {
  const LevelInfoRoot root = testing::flatLayout(9, 3);
  Random random(4);
  BoardModel board(random);
  ASSERT_TRUE(board.build(&root));
  board.pick(board.pickableTiles()[0]);
  board.clear();
  EXPECT_TRUE(board.boardTiles().empty());
  EXPECT_TRUE(board.ListFinalCell().empty());
  EXPECT_EQ(board.CellCount(), 0);
  EXPECT_EQ(board.NowCellCount(), 0);
  EXPECT_TRUE(board.ColorType().empty());
  EXPECT_EQ(board.progress(), 0.0f);
  EXPECT_EQ(board.state(), BoardState::Empty);
}

}  // namespace
}  // namespace mervalo

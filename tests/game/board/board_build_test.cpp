/*
 * Checks how a level layout becomes a board: which layouts are refused, which slots are left out,
 * how tiles are addressed by layer and place, which tiles lock others, and when the pictures are
 * dealt again. Most tests write a small layout by hand, build it with a seeded random source and
 * compare the tiles, and often the log, with expected values. The re-deal tests run a second
 * source with the same seed through the dealing function to predict which deal the board keeps.
 * Restarting and clearing are checked on boards that were built first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "board_fixtures.h"
#include "engine/services/random.h"
#include "game/board/board_deal.h"
#include "game/board/board_model.h"
#include "game/board/layout_rules.h"

namespace mervalo {
namespace {

using testing::layout;
using testing::logHas;
using testing::slot;

struct BrokenCase {
  const char* name;
  LevelInfoRoot root;
  // Any part of one log line is enough to match.
  const char* logged;
};

// `count` slots of one layer, in rows of ten.
std::vector<LevelInfoDataItem> rowsOf(int count, int layer) {
  // Neighbours stand 100 apart, the tile width, so they touch without overlapping. Slot 11, for
  // example, lies at (500, 400).
  std::vector<LevelInfoDataItem> slots;
  for (int k = 0; k < count; ++k) slots.push_back(slot(400 + (k % 10) * 100, 300 + (k / 10) * 100, layer));
  return slots;
}

// Parts are appended in the order given, so a slot's layout index is its place in its part plus
// the sizes of the parts before it. The expected slot lists below count on this.
LevelInfoRoot joined(std::initializer_list<std::vector<LevelInfoDataItem>> parts, int typeCount) {
  LevelInfoRoot root;
  root.TypeCount = typeCount;
  for (const auto& part : parts) root.data.insert(root.data.end(), part.begin(), part.end());
  return root;
}

TEST(BoardBuild_Broken, NoTilesAndALogLine) {
  // Tiles come in threes and each picture needs at least one triple: 12 slots give four triples,
  // too few for five pictures, and 10 slots do not divide by three. The same rule applies to what
  // remains after slots are left out, so 102 slots in one layer fail because the 100 that are kept
  // leave a remainder of one.
  const BrokenCase cases[] = {
      {"12 slots, 5 pictures", testing::flatLayout(12, 5), "颜色种类和块总数不对称"},
      {"10 slots", testing::flatLayout(10, 2), "颜色种类和块总数不对称"},
      {"no slots", layout({}, 1), "颜色种类和块总数不对称"},
      {"18 pictures", testing::flatLayout(54, 18), "ColorType 18"},
      {"no pictures", testing::flatLayout(9, 0), "ColorType 0"},
      {"negative pictures", testing::flatLayout(9, -1), "ColorType -1"},
      // What is left after leaving slots out must still deal.
      {"layer 4 leaves two", layout({slot(0, 0, 0), slot(0, 0, 1), slot(0, 0, 4)}, 1), "2 tiles"},
      {"layer -1 leaves two", layout({slot(0, 0, 0), slot(0, 0, -1), slot(0, 0, 1)}, 1), "layer -1"},
      {"every slot on layer 7", layout({slot(0, 0, 7), slot(0, 0, 7), slot(0, 0, 7)}, 1), "no tile"},
      {"102 slots in a layer leave 100", layout(rowsOf(102, 0), 2), "100 tiles (after leaving out 2)"},
      {"100000 slots in a layer", layout(rowsOf(100000, 0), 17), "beyond the first 100"},
  };
  for (const BrokenCase& c : cases) {
    Random random(1);
    MemoryLog log;
    BoardModel board(random, log);
    EXPECT_FALSE(board.build(&c.root)) << c.name;
    EXPECT_TRUE(board.tiles().empty()) << c.name;
    EXPECT_TRUE(board.boardTiles().empty()) << c.name;
    EXPECT_EQ(board.cellCount(), 0) << c.name;
    EXPECT_EQ(board.state(), BoardState::Empty) << c.name;
    // A board without tiles is not a won board, although nothing is left on it.
    EXPECT_FALSE(board.isCleared()) << c.name;
    EXPECT_TRUE(logHas(log, c.logged)) << c.name;
    std::string why;
    // The check runs on the layout alone, without a board or a random source, and must refuse the
    // same layouts that the build refuses.
    EXPECT_FALSE(canBuildBoard(&c.root, &why)) << c.name;
    EXPECT_TRUE(logHas(log, "level layout: " + why)) << c.name << ": the board and the check give one reason";
  }
}

TEST(BoardBuild_LeftOut, BuildsTheSlotsItCanAndLogsEachKindOnce) {
  struct Case {
    const char* name;
    LevelInfoRoot root;
    std::vector<int> built;  // layout slots that became tiles
    std::vector<std::string> logged;
  };
  // The end is exclusive: `range(2, 8)` gives 2 to 7.
  auto range = [](int from, int to) {
    std::vector<int> v;
    for (int k = from; k < to; ++k) v.push_back(k);
    return v;
  };
  // `a` is taken by value, so appending to it does not touch the caller's list.
  auto plus = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // In "both kinds", layer 2 has slots 0..100 and loses slot 100, slot 101 is on layer 9, layer 0
  // has slots 102..205 and loses 202..205, slots 206..208 are on layer 4, and slot 209 is kept.
  // That builds 100 + 100 + 1 = 201 tiles, or 67 triples. The log names layers in ascending order,
  // not in layout order, and after four of them it writes "...".
  const Case cases[] = {
      {"a layer above 3",
       layout({slot(400, 400, 0), slot(4, 0, 4), slot(600, 400, 0), slot(800, 400, 0)}, 1),
       {0, 2, 3},
       {"level layout: left out 1 slot with a layer outside 0..3 (layer 4: 1)"}},
      {"layers on both sides of 0..3",
       joined({rowsOf(2, -1), rowsOf(6, 0), rowsOf(1, 5), rowsOf(1, -1)}, 2),
       range(2, 8),
       {"level layout: left out 4 slots with a layer outside 0..3 (layer -1: 3, layer 5: 1)"}},
      {"a layer of 103 keeps its first 100",
       joined({rowsOf(103, 0), rowsOf(2, 1)}, 2),
       plus(range(0, 100), {103, 104}),
       {"level layout: left out 3 slots beyond the first 100 of a layer (layer 0: 3)"}},
      {"both kinds, one line each",
       joined({rowsOf(101, 2), rowsOf(1, 9), rowsOf(104, 0), rowsOf(3, 4), rowsOf(1, 1)}, 17),
       plus(plus(range(0, 100), range(102, 202)), {209}),
       {"level layout: left out 4 slots with a layer outside 0..3 (layer 4: 3, layer 9: 1)",
        "level layout: left out 5 slots beyond the first 100 of a layer (layer 0: 4, layer 2: 1)"}},
      {"a gap between layers", joined({rowsOf(3, 0), rowsOf(3, 2)}, 1), range(0, 6), {}},
      {"many layers outside, a few named",
       joined({rowsOf(1, 4), rowsOf(1, 5), rowsOf(1, 6), rowsOf(1, 7), rowsOf(2, 8), rowsOf(3, 0)}, 1),
       range(6, 9),
       {"level layout: left out 6 slots with a layer outside 0..3 (layer 4: 1, layer 5: 1, layer 6: 1, layer "
        "7: 1, ...)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Random random(3);
    MemoryLog log;
    BoardModel board(random, log);
    ASSERT_TRUE(board.build(&c.root));
    EXPECT_TRUE(canBuildBoard(&c.root));
    std::vector<int> built;
    // A tile's `slot` points back into the layout and differs from its position among the tiles
    // once a slot is left out: in the first case the second tile comes from slot 2. Position and
    // layer are therefore looked up through `slot`.
    for (const BoardTile& t : board.tiles()) {
      built.push_back(t.slot);
      EXPECT_EQ(t.i, c.root.data[static_cast<std::size_t>(t.slot)].zOrder);
      EXPECT_EQ(t.x, c.root.data[static_cast<std::size_t>(t.slot)].x);
      EXPECT_EQ(board.cellAt(t.i, t.j), t.id);
    }
    EXPECT_EQ(built, c.built);
    EXPECT_EQ(board.cellCount(), static_cast<int>(c.built.size()));
    // Only these lines are compared, since a re-deal may log lines of its own. The comparison is
    // exact, so it also fixes their order and number.
    std::vector<std::string> leftOut;
    for (const std::string& line : log.lines())
      if (line.find("left out") != std::string::npos) leftOut.push_back(line);
    EXPECT_EQ(leftOut, c.logged);
    // A new deal of the same level says it again only through the first build.
    ASSERT_TRUE(board.restart());
    // The restart leaves out the same slots and arrives at the same count.
    EXPECT_EQ(board.cellCount(), static_cast<int>(c.built.size()));
  }
}

TEST(BoardBuild_Broken, NoLayoutForTheLevel) {
  Random random(1);
  MemoryLog log;
  BoardModel board(random, log);
  EXPECT_FALSE(board.build(nullptr));
  // A restart has no earlier layout to fall back on and is refused as well. The two failures
  // together log two lines.
  EXPECT_FALSE(board.restart());
  EXPECT_TRUE(board.tiles().empty());
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(BoardBuild_Layers, ListCellHoldsSlotIndexWithinLayerAndMaxZOrder) {
  struct Case {
    std::vector<int> layers;  // layer of each slot, in layout order
    int maxZOrder;
  };
  // The expected maximum is the highest layer plus one, but no more than 3: layers 0..2 give 3,
  // and so do layers 0..3. Empty layers below the highest make no difference, as {0, 2, 2} shows.
  const Case cases[] = {
      {{0, 0, 0}, 1}, {{1, 0, 1, 0, 0, 1}, 2}, {{0, 1, 2}, 3},          {{3, 2, 1, 0, 0, 0}, 3},
      {{0, 2, 2}, 3}, {{1, 1, 1}, 2},          {{3, 0, 3, 3, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    std::vector<LevelInfoDataItem> slots;
    for (std::size_t k = 0; k < c.layers.size(); ++k)
      slots.push_back(slot(400 + static_cast<int>(k) * 10, 400 + static_cast<int>(k) * 10, c.layers[k]));
    const LevelInfoRoot root = layout(slots, 1);
    Random random(2);
    BoardModel board(random);
    ASSERT_TRUE(board.build(&root));
    EXPECT_EQ(board.maxZOrder(), c.maxZOrder);
    EXPECT_EQ(board.cellCount(), static_cast<int>(c.layers.size()));
    EXPECT_EQ(board.nowCellCount(), board.cellCount());
    // Counts the slots met so far in each layer, which is the `j` expected next. Layers {1, 0, 1,
    // 0, 0, 1} give j = 0, 0, 1, 1, 2, 2.
    std::vector<int> nextSlot(4, 0);
    for (std::size_t k = 0; k < c.layers.size(); ++k) {
      const BoardTile& t = board.tile(static_cast<int>(k));
      EXPECT_EQ(t.id, static_cast<int>(k));
      EXPECT_EQ(t.i, c.layers[k]);
      EXPECT_EQ(t.j, nextSlot[static_cast<std::size_t>(c.layers[k])]++);
      EXPECT_EQ(board.cellAt(t.i, t.j), t.id);
      // Both axes are mirrored around the constant: a tile at (400, 400) gets (450, 450).
      EXPECT_EQ(t.initPos, (Vec2{850.0f - t.x, 850.0f - t.y}));
    }
  }
}

// A layer-0 tile at (0, 0) and a layer-1 tile at (dx, dy), both 100 x 100, plus a free tile far away.
struct CoverCase {
  // Offset of the lower tile from the upper one.
  int dx, dy;
  bool locked;
};

TEST(BoardBuild_Covering, OverlapLocksButTouchingEdgesDoNot) {
  // Locking needs a distance below 100 on both axes. (99, 99) still locks through a corner of one
  // unit, while (100, 99) does not, since the edges only touch in x.
  const CoverCase cases[] = {
      {0, 0, true},    {99, 0, true},  {100, 0, false},  {-99, 0, true}, {-100, 0, false}, {0, 99, true},
      {0, 100, false}, {0, -99, true}, {0, -100, false}, {99, 99, true}, {100, 99, false}, {150, 0, false},
  };
  for (const CoverCase& c : cases) {
    // The far tile brings the layout to three slots, the least that can be dealt.
    const LevelInfoRoot root = layout({slot(0, 0, 0), slot(c.dx, c.dy, 1), slot(600, 600, 1)}, 1);
    Random random(1);
    BoardModel board(random);
    ASSERT_TRUE(board.build(&root));
    EXPECT_EQ(!board.tile(1).takeable, c.locked) << c.dx << "," << c.dy;
    EXPECT_TRUE(board.tile(2).takeable);
    // The lower tile is free as soon as the one above it leaves.
    const PickResult pick = board.pick(0);
    ASSERT_TRUE(pick.moved);
    EXPECT_TRUE(board.tile(1).takeable);
    // `uncovered` names only tiles that this pick set free. A lower tile that was never locked is
    // not reported.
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
  // Tile 2 lies exactly below tile 0, yet it is free: layer 1 has tiles, so layer 0 is not looked
  // at for it.
  EXPECT_TRUE(board.tile(2).takeable);
  // Tile 5 is 50 below tile 1 in y at the same x, so the two overlap.
  EXPECT_FALSE(board.tile(5).takeable);
  EXPECT_TRUE(board.tile(1).takeable);
  // Tile 0 is still on the board at this point, so the pick shows that it does not block.
  EXPECT_TRUE(board.pick(2).moved);
  EXPECT_FALSE(board.pick(5).moved);
}

TEST(BoardBuild_Covering, AcrossAnEmptyLayerTheNearestLayerAboveCovers) {
  // Layer 1 is empty: tile 1 of layer 2 lies under tile 0 of layer 0, tile 2 under nothing.
  const LevelInfoRoot root = layout({slot(0, 0, 0), slot(50, 0, 2), slot(600, 600, 2)}, 1);
  Random random(1);
  BoardModel board(random);
  ASSERT_TRUE(board.build(&root));
  // The tiles are 50 apart in x and overlap. With layer 1 empty, layer 0 counts as the layer
  // above.
  EXPECT_FALSE(board.tile(1).takeable);
  EXPECT_TRUE(board.tile(2).takeable);
  EXPECT_FALSE(board.pick(1).moved);
  EXPECT_EQ(board.pick(0).uncovered, std::vector<int>{1});
  EXPECT_TRUE(board.pick(1).moved);
  // The first undo returns tile 1, the rightmost in the tray, and the second returns its cover.
  board.undo();
  board.undo();
  EXPECT_FALSE(board.tile(1).takeable) << "covered again once its upper tile is back";
}

TEST(BoardBuild_TopLayer, DealtAgainUntilTheTopLayerHasAnEqualPair) {
  // Two top tiles over four lower ones, two pictures: the first deal often gives the top two different ones.
  // With layer 0 empty, layer 1 is the top the player sees.
  for (int top : {0, 1}) {
    // The top slots come first in the layout, so they are tiles 0 and 1, and the first two entries
    // of a deal are their pictures.
    const LevelInfoRoot root = layout({slot(0, 0, top), slot(300, 0, top), slot(0, 0, top + 1),
                                       slot(300, 0, top + 1), slot(0, 300, top + 1), slot(300, 300, top + 1)},
                                      2);
    bool sawRedeal = false;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      // The deals the board will draw, in order; it keeps the first with an equal top pair.
      Random replay(seed);
      int rejected = 0;
      std::vector<int> kept;
      for (;;) {
        // Each picture has three tiles, so only two of the five others match tile 0 and a rejected
        // deal is common. Six tiles cannot fill a tray of seven, so no deal here is unwinnable and
        // the top pair alone decides.
        kept = dealColorType(replay, 6, 2);
        if (kept[0] == kept[1]) break;
        ++rejected;
      }
      Random random(seed);
      MemoryLog log;
      BoardModel board(random, log);
      ASSERT_TRUE(board.build(&root));
      EXPECT_EQ(board.dealtPictures(), kept) << top << " " << seed;
      EXPECT_EQ(board.tile(0).colorType, board.tile(1).colorType);
      // Each rejected deal logs this line once, so the count shows that the board drew exactly as
      // many deals as the replay.
      EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "第一排没有相同颜色"), rejected)
          << top << " " << seed;
      sawRedeal = sawRedeal || rejected > 0;
    }
    // At least one seed must have led to a re-deal, or the loop would have tested only first
    // deals.
    EXPECT_TRUE(sawRedeal) << top;
  }
}

TEST(BoardBuild_TopLayer, ASingleTopTileIsNeverDealtAgain) {
  const LevelInfoRoot root = layout(
      {slot(0, 0, 0), slot(0, 0, 1), slot(300, 0, 1), slot(0, 300, 1), slot(300, 300, 1), slot(150, 150, 1)},
      2);
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Random replay(seed);
    // A lone top tile can never have an equal partner. If the pair rule applied to it, no deal
    // would pass, so the first one has to be kept.
    const std::vector<int> first = dealColorType(replay, 6, 2);
    Random random(seed);
    MemoryLog log;
    BoardModel board(random, log);
    ASSERT_TRUE(board.build(&root));
    EXPECT_EQ(board.dealtPictures(), first);
    // An empty log confirms that no deal was rejected on the way.
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(BoardBuild_Replay, SameSeedSameBoard) {
  const LevelInfoRoot root = testing::flatLayout(24, 5);
  // Each board has its own source. With a shared one, the second build would go on from where the
  // first stopped and deal differently.
  Random a(11), b(11);
  BoardModel first(a), second(b);
  ASSERT_TRUE(first.build(&root));
  ASSERT_TRUE(second.build(&root));
  EXPECT_EQ(first.dealtPictures(), second.dealtPictures());
  for (const BoardTile& t : first.tiles()) EXPECT_EQ(t.colorType, second.tile(t.id).colorType);
}

TEST(BoardBuild_Clear, LeavesAnEmptyBoard) {
  const LevelInfoRoot root = testing::flatLayout(9, 3);
  Random random(4);
  BoardModel board(random);
  ASSERT_TRUE(board.build(&root));
  // Puts a tile in the tray first, so that clearing has both a board and a tray to empty.
  board.pick(board.pickableTiles()[0]);
  board.clear();
  EXPECT_TRUE(board.boardTiles().empty());
  EXPECT_TRUE(board.listFinalCell().empty());
  EXPECT_EQ(board.cellCount(), 0);
  EXPECT_EQ(board.nowCellCount(), 0);
  EXPECT_TRUE(board.dealtPictures().empty());
  EXPECT_EQ(board.progress(), 0.0f);
  EXPECT_EQ(board.state(), BoardState::Empty);
}

}  // namespace
}  // namespace mervalo

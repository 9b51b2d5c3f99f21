/*
 * Taps tiles on the full board screen and checks what the player sees: where tiles come to rest,
 * what is drawn over what, and when the end of a level is announced. The model changes at the
 * moment of a tap, while nodes, bar and end check follow in later frames, so many tests look once
 * right after the tap and again after running some time. Layouts are put into the level table
 * before the board is built. Win and failure are recognised by their log lines.
 */
#include <gtest/gtest.h>

#include "engine/scene/image.h"
#include "game/board/board_geometry.h"
#include "game_layer_fixture.h"

namespace mervalo {
namespace {

using testing::BoardScreen;

float trayX(int p) { return GameLayer::cellFinalPoint(p).x; }

// Picks and expected tray both use the picture numbers of the deal, as the real pictures depend on
// the shuffle.
struct TraySettleCase {
  const char* name;
  std::vector<std::size_t> picks;     // picture numbers, tapped in order
  std::vector<std::size_t> expected;  // the tray afterwards, left to right
};
// Test names print the case name, not the bytes of the struct.
inline void PrintTo(const TraySettleCase& c, std::ostream* os) { *os << c.name; }

class GameLayerTray : public BoardScreen, public ::testing::WithParamInterface<TraySettleCase> {};

// Wherever a tile lands, once the moves are over every tray tile stands on its own slot at 115 x 115.
TEST_P(GameLayerTray, Tray_TilesSettleOnTheirSlots) {
  const TraySettleCase& c = GetParam();
  startFlat(12, 4);
  // Only 0.05 s pass between taps, so a new tile sets off while earlier ones are still moving and
  // their moves have to give way to each other.
  for (std::size_t w : c.picks) {
    tapPicture(w);
    run(0.05f);
  }
  run(1.0f);
  EXPECT_EQ(tray(), picturesNamed(c.expected));
  const auto cells = layer->listFinalCell();
  ASSERT_EQ(cells.size(), c.expected.size());
  // Starts below any valid index, then becomes the highest position of a board tile; siblings that
  // come later are drawn on top.
  int topBoardIndex = -1;
  for (int id : layer->board().boardTiles())
    topBoardIndex = std::max(topBoardIndex, layer->cellOf(id)->node().siblingIndex());
  for (std::size_t p = 0; p < cells.size(); ++p) {
    ASSERT_NE(cells[p], nullptr);
    const Node& n = cells[p]->node();
    EXPECT_FLOAT_EQ(n.localPosition().x, trayX(static_cast<int>(p))) << p;
    EXPECT_FLOAT_EQ(n.localPosition().y, -557) << p;
    EXPECT_EQ(n.size(), GameLayer::kTraySize) << p;
    EXPECT_GT(n.siblingIndex(), topBoardIndex) << "tray tiles are drawn above the board";
  }
}

// In the last case [0, 1, 1, 2] takes a third 1 between its pair and the 2, the three vanish, and
// [0, 2] closes up.
INSTANTIATE_TEST_SUITE_P(
    Picks, GameLayerTray,
    ::testing::Values(TraySettleCase{"NewPictureGoesToTheEnd", {0, 1}, {0, 1}},
                      TraySettleCase{"EqualPictureLandsBesideItsPair", {0, 1, 0}, {0, 0, 1}},
                      TraySettleCase{"InsertShiftsTheRest", {0, 1, 2, 1}, {0, 1, 1, 2}},
                      TraySettleCase{"TripleVanishesAndTheRestCloseUp", {0, 1, 0, 0}, {1}},
                      TraySettleCase{"TripleInTheMiddle", {0, 1, 2, 1, 1}, {0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The model drops the triple at once, but the screen takes its time: B is pushed from slot 2 to
// slot 3, waits there until 0.45 s, and only then moves to slot 0.
TEST_F(BoardScreen, Tray_ThirdEqualTileVanishesAtOnceAndTheRestMove0_45sLater) {
  startFlat(9, 3);
  tapPicture(0);
  tapPicture(0);
  const int b = tapPicture(1);
  run(0.5f);
  ASSERT_FLOAT_EQ(layer->cellOf(b)->node().localPosition().x, trayX(2));
  tapPicture(0);  // [A, A, A, B]: the three A go at once
  EXPECT_EQ(tray(), picturesNamed({1}));
  EXPECT_EQ(layer->listFinalCell().size(), 1u);
  // Counted right after the tap, while the nodes of the triple are still shrinking and so still
  // children.
  const int childrenWithTriple = layer->child_Game->childCount();

  // Just short of the 0.45 s at which the rest starts to move.
  run(0.43f);
  EXPECT_FLOAT_EQ(layer->cellOf(b)->node().localPosition().x, trayX(3)) << "B was shifted and waits";
  EXPECT_EQ(layer->child_Game->childCount(), childrenWithTriple - 3) << "the triple shrank away by 0.4 s";
  run(0.35f);
  EXPECT_FLOAT_EQ(layer->cellOf(b)->node().localPosition().x, trayX(0));
  EXPECT_NEAR(layer->board().progress(), 1.0f / 3, 1e-6);
}

// The two short runs enclose the delay: nothing at 0.28 s, one failure line by 0.32 s.
TEST_F(BoardScreen, Fail_DialogOpens0_3sAfterTheSeventhTileAndOnlyOnce) {
  startFlat(21, 7);
  for (std::size_t w = 0; w < 6; ++w) tapPicture(w);
  run(0.5f);
  tapPicture(6);
  run(0.28f);
  EXPECT_FALSE(logged("失败"));
  run(0.04f);
  EXPECT_EQ(countLogged("失败"), 1);

  const int board = static_cast<int>(layer->board().boardTiles().size());
  const BoardTile& more = layer->board().tile(testing::pickableOf(layer->board(), pictures[0]));
  // Calls the layer directly, so the refusal comes from the board and not from something lying in
  // front of the tile.
  layer->eventCellTouch(more.i, more.j);  // a full tray takes nothing more
  run(1.0f);
  EXPECT_EQ(static_cast<int>(layer->board().boardTiles().size()), board);
  EXPECT_EQ(countLogged("失败"), 1);
}

// The tray passes through seven tiles, but the triple leaves four. Running 1 s goes well beyond
// the 0.3 s after which a failure would show.
TEST_F(BoardScreen, Fail_SixTilesWithAPairOfThePickStayInPlay) {
  startFlat(21, 7);
  for (std::size_t w : {0, 0, 1, 2, 3, 4}) tapPicture(w);
  tapPicture(0);
  run(1.0f);
  EXPECT_EQ(tray().size(), 4u);
  EXPECT_FALSE(logged("失败"));
}

TEST_F(BoardScreen, Pick_CoveredTileGivesNoFeedbackAndStays) {
  // Layer 0 tile over the middle of a layer 1 tile; a free layer 0 tile beside.
  start(0, testing::layout(
               {testing::slot(600, 600, 0), testing::slot(800, 600, 0), testing::slot(900, 600, 0),
                testing::slot(620, 620, 1), testing::slot(1100, 900, 1), testing::slot(1100, 1100, 1)},
               2));
  const int covered = 3;
  CellMgr* cell = layer->cellOf(covered);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->takeable);
  EXPECT_EQ(cell->image->color, kCoveredColor);
  EXPECT_EQ(cell->picture->color, kCoveredColor);

  // A press on its visible corner: no scale, no pick.
  const Rect r = cell->node().worldRect();
  // The cover is offset by 20 units, which leaves a strip free along this corner; 5 in from the
  // edge lies within it.
  const Vec2 corner{r.x + r.w - 5, r.y + r.h - 5};
  // Makes sure that the press reaches the covered tile; otherwise the missing reaction would prove
  // nothing.
  ASSERT_EQ(scene.hitTest(corner), &cell->node());
  scene.pointerDown(corner);
  EXPECT_EQ(cell->node().localScale(), (Vec2{1, 1}));
  scene.pointerUp(corner);
  EXPECT_TRUE(tray().empty());

  // Taking the tile above uncovers it at once.
  tap(0);
  EXPECT_TRUE(cell->takeable);
  EXPECT_EQ(cell->image->color, Color{});
}

TEST_F(BoardScreen, Pick_PressGrowsTheTileAndAReleaseAnywherePicksIt) {
  startFlat(9, 3);
  const int id = testing::pickableOf(layer->board(), pictures[0]);
  Node& tile = layer->cellOf(id)->node();
  scene.pointerDown(tile.worldRect().center());
  EXPECT_FLOAT_EQ(tile.localScale().x, 1.1f);
  // Far away from the tile: the release counts for the tile that was pressed, wherever the pointer
  // is by then.
  scene.pointerUp({20, 1900});
  EXPECT_FLOAT_EQ(tile.localScale().x, 1.0f);
  EXPECT_EQ(layer->board().tile(id).place, TilePlace::Tray);
  EXPECT_EQ(layer->child_Game->child(layer->child_Game->childCount() - 1), &tile) << "drawn above all";
  // Stops in mid-flight, where the tile must no longer be hit even at its own centre.
  run(0.1f);
  EXPECT_NE(scene.hitTest(tile.worldRect().center()), &tile) << "a tile on its way takes no taps";
}

TEST_F(BoardScreen, Build_LayersDrawTopLayerLastAndTheDealIsWrittenIntoTheLayout) {
  // The layers are mixed on purpose in slot order, so adding nodes simply slot by slot would break
  // the drawing order checked below.
  LevelInfoRoot level =
      testing::layout({testing::slot(600, 600, 1), testing::slot(700, 600, 2), testing::slot(600, 600, 0),
                       testing::slot(800, 800, 2), testing::slot(900, 900, 1), testing::slot(1000, 1000, 0)},
                      2);
  start(4, level);
  // Children are drawn in order, so the layer number may only fall or stay equal from one to the
  // next, ending with layer 0 on top.
  int lastLayer = BoardModel::kLayerCount;
  for (int k = 0; k < layer->child_Game->childCount(); ++k) {
    const auto* cell = layer->child_Game->child(k)->getComponent<CellMgr>();
    ASSERT_NE(cell, nullptr);
    EXPECT_LE(cell->zOrder, lastLayer) << "child " << k;
    lastLayer = cell->zOrder;
  }
  // Reads the layout in the game state, where the deal writes its pictures; the local level keeps
  // only the positions it was given.
  const auto& dealt = state().LevelInfo[4].data;
  for (std::size_t k = 0; k < dealt.size(); ++k) {
    EXPECT_EQ(dealt[k].color, layer->board().tile(static_cast<int>(k)).colorType);
    const Node& n = layer->cellOf(static_cast<int>(k))->node();
    EXPECT_EQ(n.localPosition(), slotLocalPosition(level.data[k].x, level.data[k].y));
    EXPECT_EQ(n.size(), (Vec2{100, 100}));
    EXPECT_EQ(n.find("Picture")->getComponent<Image>()->texture,
              layer->cellOf(static_cast<int>(k))->sprList[static_cast<std::size_t>(dealt[k].color)]);
  }
}

TEST_F(BoardScreen, Build_SlotsLeftOutLeaveTheOthersInTheirPlaces) {
  // Slot 1 lies on a layer the board has no row for.
  const LevelInfoRoot level = testing::layout({testing::slot(600, 600, 0), testing::slot(700, 600, 4),
                                               testing::slot(800, 800, 0), testing::slot(1000, 1000, 0)},
                                              1);
  start(2, level);
  EXPECT_TRUE(logged("level layout: left out 1 slot with a layer outside 0..3 (layer 4: 1)"));
  ASSERT_EQ(layer->child_Game->childCount(), 3);
  std::vector<int> slots;
  for (const BoardTile& t : layer->board().tiles()) {
    slots.push_back(t.slot);
    const CellMgr* cell = layer->cellOf(t.id);
    ASSERT_NE(cell, nullptr);
    // Looks up the layout by the tile's slot and not by its id, since the two drift apart after a
    // left-out slot.
    const auto& item = level.data[static_cast<std::size_t>(t.slot)];
    EXPECT_EQ(cell->node().localPosition(), slotLocalPosition(item.x, item.y));
    EXPECT_EQ(state().LevelInfo[2].data[static_cast<std::size_t>(t.slot)].color, t.colorType);
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 2, 3}));
  // Three tiles of one picture remain, so these three taps empty the board.
  for (int k = 0; k < 3; ++k) tapPicture(0);
  run(0.5f);
  EXPECT_TRUE(logged("胜利")) << "the tiles built make the whole level";
}

TEST_F(BoardScreen, Build_LevelWithoutLayoutOrBrokenLayoutBuildsNothing) {
  struct Case {
    int level;
    LevelInfoRoot layout;
  };
  LevelInfoRoot tooManyPictures = testing::flatLayout(60, 20);
  LevelInfoRoot layerFour = testing::layout(
      {testing::slot(500, 500, 0), testing::slot(700, 500, 4), testing::slot(900, 500, 0)}, 1);
  // Level 300 gets no layout at all, level 5 asks for 20 different pictures, and level 6 keeps two
  // of its three tiles once the slot on layer 4 is dropped.
  for (const Case& c : {Case{300, {}}, Case{5, tooManyPictures}, Case{6, layerFour}}) {
    log.take();
    if (c.level < 300) state().LevelInfo[static_cast<std::size_t>(c.level)] = c.layout;
    // Main refuses to start these; the development jump still reaches the board with any level.
    main->boardScreen()->setActive(true);
    layer->init(c.level);
    // Leaves time for an end check, which must not take a board without tiles for a cleared one.
    run(0.5f);
    EXPECT_EQ(layer->child_Game->childCount(), 0) << c.level;
    EXPECT_TRUE(layer->board().tiles().empty()) << c.level;
    // Matches only lines that begin with this text.
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& l) {
      return l.rfind("level layout:", 0) == 0;
    })) << c.level;
    EXPECT_FALSE(logged("胜利")) << "an empty board is no win";
    layer->cleanCellMap();
    main->showScene(SceneType::Main, 0);
    EXPECT_TRUE(main->menuScreen()->activeSelf());
  }
}

TEST_F(BoardScreen, Clean_PendingEndCheckOfALeftBoardDoesNothing) {
  startFlat(3, 1);
  for (int k = 0; k < 3; ++k) tapPicture(0);
  // The board is already empty here, but the win has not been announced yet.
  run(0.1f);
  layer->cleanCellMap();  // the player leaves before the end check
  main->showScene(SceneType::Main, 0);
  run(1.0f);
  EXPECT_FALSE(logged("胜利"));
  // The level must not be recorded as passed either.
  EXPECT_EQ(state().localStorage.MaxLevel, 0);
  EXPECT_EQ(layer->child_Game->childCount(), 0);
}

TEST_F(BoardScreen, Restart_NewDealOfTheSameLevelWithAnEmptyBar) {
  startFlat(9, 3);
  for (int k = 0; k < 3; ++k) tapPicture(0);
  run(0.5f);
  // Without some progress first, the empty bar after the restart would show nothing.
  ASSERT_GT(layer->src_UIGameGress->GressIndex->size().x, 0);
  layer->repeatStartGame();
  EXPECT_EQ(layer->src_UIGameGress->GressIndex->size().x, 0);
  EXPECT_EQ(layer->src_UIGameGress->litStars(), 0);
  EXPECT_EQ(layer->board().boardTiles().size(), 9u);
  EXPECT_TRUE(layer->listFinalCell().empty());
  // Nodes of the old deal have time to go, so the nine children left are those of the new one.
  run(1.0f);
  EXPECT_EQ(layer->child_Game->childCount(), 9);
}

}  // namespace
}  // namespace mervalo

#include <gtest/gtest.h>

#include <set>

#include "board_fixtures.h"
#include "engine/services/random.h"
#include "game/board/board_model.h"
#include "game/board/greedy_bot.h"
#include "game/board/solver.h"

namespace mervalo {
namespace {

using testing::layout;
using testing::slot;

// `distinctOnTop` single tiles of different pictures on top of one wide band of tiles that lies under
// all of them: everything below stays locked until every top tile is in the tray.
struct Gate {
  LevelInfoRoot root;
  std::vector<int> deal;
};

Gate gate(int distinctOnTop) {
  Gate g;
  g.root.TypeCount = 7;
  for (int k = 0; k < distinctOnTop; ++k) {
    g.root.data.push_back(slot(400 + 120 * k, 400, 0));
    g.deal.push_back(k);
  }
  for (int picture = 0; picture < 7; ++picture) {
    const int copies = picture < distinctOnTop ? 2 : 3;
    for (int c = 0; c < copies; ++c) {
      g.root.data.push_back(slot(760, 400, 1, 900, 100));
      g.deal.push_back(picture);
    }
  }
  return g;
}

void expectWinningLine(BoardModel board, const std::vector<int>& moves) {
  for (int id : moves) ASSERT_TRUE(board.pick(id).moved) << id;
  EXPECT_EQ(board.state(), BoardState::Won);
}

TEST(Solver_Verdict, TrayRoomDecidesTheGate) {
  const std::pair<int, SolveVerdict> cases[] = {{3, SolveVerdict::Solvable},
                                                {5, SolveVerdict::Solvable},
                                                {6, SolveVerdict::Unsolvable},
                                                {7, SolveVerdict::Unsolvable}};
  for (auto [top, verdict] : cases) {
    const Gate g = gate(top);
    Random random(1);
    BoardModel board(random);
    ASSERT_TRUE(board.buildDealt(g.root, g.deal));
    const SolveResult result = solveBoard(board, 100000);
    EXPECT_EQ(result.verdict, verdict) << top;
    if (verdict == SolveVerdict::Solvable) expectWinningLine(board, result.moves);
  }
}

TEST(Solver_Verdict, StartsFromTheTrayAsItStands) {
  Random random(3);
  BoardModel board(random);
  const LevelInfoRoot root = testing::flatLayout(21, 7);
  ASSERT_TRUE(board.build(&root));
  for (int picture : testing::picturesOf(board)) {
    if (board.listFinalCell().size() == 6) break;
    board.pick(testing::pickableOf(board, picture));
  }
  // Six different pictures in the tray: every pick fills it.
  EXPECT_EQ(solveBoard(board, 100000).verdict, SolveVerdict::Unsolvable);
  board.undo();
  const SolveResult result = solveBoard(board, 100000);
  EXPECT_EQ(result.verdict, SolveVerdict::Solvable);
  expectWinningLine(board, result.moves);
}

TEST(Solver_Verdict, BudgetRunsOutAsUnknown) {
  const Gate g = gate(7);
  Random random(1);
  BoardModel board(random);
  ASSERT_TRUE(board.buildDealt(g.root, g.deal));
  const SolveResult result = solveBoard(board, 3);
  EXPECT_EQ(result.verdict, SolveVerdict::Unknown);
  EXPECT_TRUE(result.moves.empty());
}

// Plain search over the board model itself, remembering only the sets of tiles left: slow but obviously
// right, to hold the solver's shortcuts to account.
bool bruteForce(const BoardModel& board, std::set<std::vector<bool>>& failed) {
  if (board.state() == BoardState::Won) return true;
  if (board.state() != BoardState::Playing) return false;
  std::vector<bool> left;
  for (const BoardTile& t : board.tiles()) left.push_back(t.place == TilePlace::Board);
  if (failed.count(left)) return false;
  for (int id : board.pickableTiles()) {
    BoardModel next = board;
    next.pick(id);
    if (bruteForce(next, failed)) return true;
  }
  failed.insert(left);
  return false;
}

TEST(Solver_Verdict, AgreesWithPlainSearchOnSmallStacks) {
  // A pyramid of four layers offset by half a tile, a picture for every triple: some deals can be cleared
  // and some cannot.
  std::vector<LevelInfoDataItem> slots;
  for (int layer = 0; layer < 4; ++layer)
    for (int k = 0; k < 3 + layer; ++k) slots.push_back(slot(550 - 50 * layer + 100 * k, 400, layer));
  for (int k = 0; k < 3; ++k) slots.push_back(slot(500 + 100 * k, 700, 3));
  const LevelInfoRoot root = layout(slots, 7);
  int verdicts[2] = {0, 0};
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    Random random(seed);
    BoardModel board(random);
    board.setDealCheck(DealCheck::none());  // the raw deals, winnable or not
    ASSERT_TRUE(board.build(&root));
    std::set<std::vector<bool>> failed;
    const bool expected = bruteForce(board, failed);
    const SolveResult result = solveBoard(board, 1000000);
    ASSERT_NE(result.verdict, SolveVerdict::Unknown);
    EXPECT_EQ(result.verdict == SolveVerdict::Solvable, expected) << "seed " << seed;
    if (expected) expectWinningLine(board, result.moves);
    ++verdicts[expected ? 1 : 0];
  }
  EXPECT_GT(verdicts[0], 0);
  EXPECT_GT(verdicts[1], 0);
}

TEST(GreedyBot, PrefersTriplesThenPairs) {
  Random random(5);
  BoardModel board(random);
  const LevelInfoRoot root = testing::flatLayout(12, 4);
  ASSERT_TRUE(board.build(&root));
  const std::vector<int> pictures = testing::picturesOf(board);
  board.pick(testing::pickableOf(board, pictures[0]));
  board.pick(testing::pickableOf(board, pictures[1]));
  board.pick(testing::pickableOf(board, pictures[1]));
  Random botRandom(1);
  EXPECT_EQ(board.tile(chooseGreedyPick(board, botRandom)).colorType, pictures[1]);
  board.pick(testing::pickableOf(board, pictures[1]));
  EXPECT_EQ(board.tile(chooseGreedyPick(board, botRandom)).colorType, pictures[0]);
}

TEST(GreedyBot, PrefersTheTileThatFreesTheMost) {
  // Top tile 0 covers two lower tiles alone; top tile 1 covers one; tile 2 covers none.
  const LevelInfoRoot root = layout({slot(400, 400, 0, 200, 100), slot(800, 400, 0), slot(1100, 400, 0),
                                     slot(350, 400, 1), slot(450, 400, 1), slot(800, 420, 1)},
                                    1);
  Random random(2);
  BoardModel board(random);
  ASSERT_TRUE(board.build(&root));
  Random botRandom(1);
  EXPECT_EQ(chooseGreedyPick(board, botRandom), 0);
}

TEST(GreedyBot, PlaysAnEasyLevelToTheEnd) {
  Random random(6);
  BoardModel board(random);
  const LevelInfoRoot root = testing::flatLayout(9, 3);
  ASSERT_TRUE(board.build(&root));
  Random botRandom(1);
  const BotResult result = playGreedy(board, botRandom);
  EXPECT_TRUE(result.won);
  EXPECT_EQ(result.picks.size(), 9u);
}

}  // namespace
}  // namespace mervalo

/*
 * Scores every pickable tile, keeps those that share the top score and draws one of them at
 * random. playGreedy repeats this on the model itself, which each pick changes, until the game is
 * over or a pick moves nothing.
 */
#include "game/board/greedy_bot.h"

#include <array>

#include "game/board/board_deal.h"
#include "game/board/board_model.h"
#include "game/board/board_random.h"

namespace mervalo {
namespace {

// Higher is better: the tray count of the picture first, then the tiles this pick would free.
int score(const BoardModel& board, const std::array<int, kMaxPicture + 1>& inTray, int id) {
  const BoardTile& t = board.tile(id);
  int frees = 0;
  for (int lower : t.covers) {
    if (board.tile(lower).place != TilePlace::Board) continue;
    int onBoardAbove = 0;
    for (int upper : board.tile(lower).coveredBy)
      if (board.tile(upper).place == TilePlace::Board) ++onBoardAbove;
    // The one remaining cover is the tile being scored, so taking it uncovers the lower one.
    if (onBoardAbove == 1) ++frees;
  }
  // The factor keeps the tray count ahead of fewer than 1000 freed tiles: two matches in the tray
  // score 2000, one match and three freed tiles 1003.
  return inTray[static_cast<std::size_t>(t.colorType)] * 1000 + frees;
}

}  // namespace

int chooseGreedyPick(const BoardModel& board, Random& random) {
  std::array<int, kMaxPicture + 1> inTray{};
  for (int id : board.listFinalCell()) ++inTray[static_cast<std::size_t>(board.tile(id).colorType)];
  std::vector<int> best;
  int bestScore = -1;
  for (int id : board.pickableTiles()) {
    const int s = score(board, inTray, id);
    if (s > bestScore) {
      bestScore = s;
      best.clear();
    }
    if (s == bestScore) best.push_back(id);
  }
  if (best.empty()) return -1;
  const int k = static_cast<int>(drawRandom(random, 0, static_cast<float>(best.size() - 1), 0));
  return best[static_cast<std::size_t>(k)];
}

BotResult playGreedy(BoardModel& board, Random& random) {
  BotResult result;
  while (board.state() == BoardState::Playing) {
    const int id = chooseGreedyPick(board, random);
    if (id < 0 || !board.pick(id).moved) break;
    result.picks.push_back(id);
  }
  result.won = board.state() == BoardState::Won;
  return result;
}

}  // namespace mervalo

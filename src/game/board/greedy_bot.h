// A plausible player without look-ahead: completes a triple when it can, else makes a pair, else takes the
// tile that frees the most others; ties are broken at random.
#pragma once

#include <vector>

namespace mervalo {

class BoardModel;
class Random;

struct BotResult {
  bool won = false;
  std::vector<int> picks;  // tile ids tapped, in order
};

// Plays `board` from where it stands until it is won or lost.
BotResult playGreedy(BoardModel& board, Random& random);

// The tile the bot would tap next, or -1 when nothing can be tapped.
int chooseGreedyPick(const BoardModel& board, Random& random);

}  // namespace mervalo

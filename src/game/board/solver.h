// Exact search for a way to clear a board by picks alone (no aids), within a node budget.
#pragma once

#include <cstddef>
#include <vector>

namespace mervalo {

class BoardModel;

enum class SolveVerdict { Solvable, Unsolvable, Unknown };

struct SolveResult {
  SolveVerdict verdict = SolveVerdict::Unknown;
  std::vector<int> moves;  // tile ids to tap, in order, when solvable
  std::size_t nodes = 0;   // positions examined
};

// Searches from the board as it stands (tiles on the board and in the tray). Positions already known
// to fail are remembered by the set of tiles left on the board, which also fixes the tray: a picture
// keeps (tiles off the board) mod 3 of its tiles there. Unknown when the budget ran out first.
SolveResult solveBoard(const BoardModel& board, std::size_t nodeBudget);

}  // namespace mervalo

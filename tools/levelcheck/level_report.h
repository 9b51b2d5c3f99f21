// One level's results: its shape, the rule check and the outcome of every deal.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/level_info.h"

namespace mervalo::levelcheck {

struct LevelReport {
  int level = 0;  // 1-based
  int tiles = 0;
  int layers = 0;
  int pictures = 0;
  std::vector<std::string> problems;  // load errors and broken rules; a level with problems is not dealt
  int deals = 0;
  int solvable = 0;
  int unknown = 0;
  int botWins = 0;
  double meanBotMoves = 0;  // taps until the bot won or lost
  double meanNodes = 0;     // solver positions per deal

  double percent(int count) const { return deals > 0 ? 100.0 * count / deals : 0.0; }
};

struct DealSettings {
  int deals = 100;
  std::uint64_t seed = 1;
  std::size_t budget = 200000;
};

// Deals `layout` settings.deals times (seeded by level and deal number, so any level can be checked alone),
// solves each deal and lets the greedy bot play it.
void dealAndPlay(const LevelInfoRoot& layout, const DealSettings& settings, LevelReport& report);

void writeTable(std::ostream& out, const std::vector<LevelReport>& reports);
void writeCsv(std::ostream& out, const std::vector<LevelReport>& reports);

}  // namespace mervalo::levelcheck

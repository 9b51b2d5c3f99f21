/*
 * Measures one layout by dealing it many times, then prints the finished reports as an aligned
 * text table or as CSV. For each deal, dealAndPlay builds a new board, gives it to the solver and
 * then to the greedy bot, and adds the outcomes to the caller's report. The two writers only read
 * the reports, so dealing must be over before they run.
 */
#include "level_report.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/services/log_sink.h"
#include "engine/services/random.h"
#include "game/board/board_model.h"
#include "game/board/greedy_bot.h"
#include "game/board/solver.h"

namespace mervalo::levelcheck {
namespace {

// Folds the four numbers into one sum, then scrambles it with shifts and multiplications so that
// neighbouring levels and deals get unrelated seeds. Unsigned arithmetic wraps, so overflow is
// harmless. The result depends on the arguments alone, so a deal repeats whatever thread or level
// range it runs in.
std::uint64_t mix(std::uint64_t seed, std::uint64_t level, std::uint64_t deal, std::uint64_t stream) {
  std::uint64_t z =
      seed * 0x9e3779b97f4a7c15ULL + level * 0xbf58476d1ce4e5b9ULL + deal * 0x94d049bb133111ebULL + stream;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::string fixed(double value, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

void dealAndPlay(const LevelInfoRoot& layout, const DealSettings& settings, LevelReport& report) {
  std::set<int> layers;
  for (const LevelInfoDataItem& slot : layout.data) layers.insert(slot.zOrder);
  report.tiles = static_cast<int>(layout.data.size());
  report.layers = static_cast<int>(layers.size());
  report.pictures = layout.TypeCount;
  // The shape figures are filled in before this return, so a broken level still shows them while
  // its deal counts stay 0.
  if (!report.problems.empty()) return;

  double botMoves = 0, nodes = 0;
  for (int d = 0; d < settings.deals; ++d) {
    const auto level = static_cast<std::uint64_t>(report.level);
    const auto deal = static_cast<std::uint64_t>(d);
    // Stream 0 seeds the deal and stream 1 the bot, so the bot's choices cannot change which tiles
    // are dealt.
    Random dealRandom(mix(settings.seed, level, deal, 0));
    MemoryLog log;
    BoardModel board(dealRandom, log);
    // The raw deals are what is measured: the game's own check would make every one solvable.
    board.setDealCheck(DealCheck::none());
    // The last logged line serves as the reason. Leaving here skips the means, which keep their
    // initial 0.
    if (!board.build(&layout)) {
      const std::vector<std::string>& lines = log.lines();
      report.problems.push_back(lines.empty() ? "the board could not be built" : lines.back());
      return;
    }
    // The solver runs before the bot so that it judges the board as dealt.
    const SolveResult solved = solveBoard(board, settings.budget);
    ++report.deals;
    if (solved.verdict == SolveVerdict::Solvable) ++report.solvable;
    if (solved.verdict == SolveVerdict::Unknown) ++report.unknown;
    nodes += static_cast<double>(solved.nodes);

    Random botRandom(mix(settings.seed, level, deal, 1));
    const BotResult bot = playGreedy(board, botRandom);
    if (bot.won) ++report.botWins;
    botMoves += static_cast<double>(bot.picks.size());
  }
  // Needs at least one deal, which parseOptions enforces for --deals.
  report.meanBotMoves = botMoves / settings.deals;
  report.meanNodes = nodes / settings.deals;
}

void writeTable(std::ostream& out, const std::vector<LevelReport>& reports) {
  char line[160];
  std::snprintf(line, sizeof line, "%5s %5s %6s %8s %9s %8s %8s %10s %10s\n", "level", "tiles", "layers",
                "pictures", "solvable%", "unknown%", "botwin%", "meanmoves", "meannodes");
  out << line;
  for (const LevelReport& r : reports) {
    std::snprintf(line, sizeof line, "%5d %5d %6d %8d %9.1f %8.1f %8.1f %10.1f %10.0f\n", r.level, r.tiles,
                  r.layers, r.pictures, r.percent(r.solvable), r.percent(r.unknown), r.percent(r.botWins),
                  r.meanBotMoves, r.meanNodes);
    out << line;
    for (const std::string& problem : r.problems) out << "      level " << r.level << ": " << problem << '\n';
  }
}

void writeCsv(std::ostream& out, const std::vector<LevelReport>& reports) {
  out << "level,tiles,layers,pictures,deals,solvable_pct,unknown_pct,bot_win_pct,mean_moves,mean_nodes,"
         "problems\n";
  for (const LevelReport& r : reports) {
    std::string problems;
    for (const std::string& p : r.problems) problems += (problems.empty() ? "" : "; ") + p;
    // The problems column is wrapped in double quotes, so one inside the text would end the field
    // early.
    std::replace(problems.begin(), problems.end(), '"', '\'');
    out << r.level << ',' << r.tiles << ',' << r.layers << ',' << r.pictures << ',' << r.deals << ','
        << fixed(r.percent(r.solvable), 1) << ',' << fixed(r.percent(r.unknown), 1) << ','
        << fixed(r.percent(r.botWins), 1) << ',' << fixed(r.meanBotMoves, 1) << ',' << fixed(r.meanNodes, 0)
        << ",\"" << problems << "\"\n";
  }
}

}  // namespace mervalo::levelcheck

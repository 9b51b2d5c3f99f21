// The board model's costs: one pick with its covering update, and a whole deal and build, with and without
// the solver's proof that the deal can be cleared.
#include <benchmark/benchmark.h>

#include "full_board.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/services/log_sink.h"
#include "engine/services/random.h"
#include "game/board/board_model.h"
#include "game/board/solver.h"
#include "game/data/read_json.h"
#include "platform/files/file_resources.h"

namespace mervalo {
namespace {

// The shipped level with the most tiles, or the full board when the layouts are not there.
const LevelInfoRoot& largestLevel() {
  static const LevelInfoRoot level = [] {
    FileResources resources(MERVALO_SOURCE_ASSETS);
    MemoryLog log;
    ReadJSON reader;
    reader.bind(&resources, log);
    LevelInfoRoot best;
    for (int n = 1; n <= 300; ++n) {
      LevelInfoRoot layout;
      if (!reader.readLayout("JSON/" + std::to_string(n), layout) && layout.data.size() > best.data.size())
        best = layout;
    }
    return best.data.empty() ? fullBoard() : best;
  }();
  return level;
}

void pickOnce(benchmark::State& state, const LevelInfoRoot& layout) {
  Random random(1);
  BoardModel built(random);
  built.build(&layout);
  // The free tile that frees the most below it, so the covering update has work to do.
  int tile = built.pickableTiles().front();
  for (int id : built.pickableTiles())
    if (built.tile(id).covers.size() > built.tile(tile).covers.size()) tile = id;
  for (auto _ : state) {
    BoardModel board = built;
    const auto start = std::chrono::steady_clock::now();
    PickResult result = board.pick(tile);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(result);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["tiles"] = static_cast<double>(layout.data.size());
}

void dealAndBuild(benchmark::State& state, const LevelInfoRoot& layout, DealCheck check) {
  Random random(1);
  BoardModel board(random);
  board.setDealCheck(check);
  std::vector<double> times;
  double deals = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(board.build(&layout));
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds);
    deals += board.dealsDrawn();
  }
  // A level start is one build: its median and its worst are what a player could feel.
  std::sort(times.begin(), times.end());
  if (!times.empty()) {
    state.counters["p50_us"] = times[times.size() / 2] * 1e6;
    state.counters["worst_us"] = times.back() * 1e6;
    state.counters["deals_per_build"] = deals / static_cast<double>(times.size());
  }
  state.counters["tiles"] = static_cast<double>(layout.data.size());
}

// The bound's price: the solver's cost per position, over many raw deals of a layout. A level start runs
// the solver at most maxDeals times with nodeBudget positions each, so their product at this rate is the
// longest a start can take (bound_ms), however unlucky the deals.
void solverNodeCost(benchmark::State& state, const LevelInfoRoot& layout) {
  const DealCheck check;
  Random random(1);
  BoardModel board(random);
  board.setDealCheck(DealCheck::none());
  double nodes = 0, seconds = 0;
  for (auto _ : state) {
    board.build(&layout);
    const auto start = std::chrono::steady_clock::now();
    const SolveResult result = solveBoard(board, check.nodeBudget);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(result);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    seconds += std::chrono::duration<double>(end - start).count();
    nodes += static_cast<double>(result.nodes);
  }
  const double perNode = nodes > 0 ? seconds / nodes : 0;
  state.counters["ns_per_node"] = perNode * 1e9;
  state.counters["nodes_per_solve"] = nodes / static_cast<double>(state.iterations());
  state.counters["bound_ms"] = perNode * static_cast<double>(check.nodeBudget) * check.maxDeals * 1e3;
}

void BM_SolverNodeCost_LargestLevel(benchmark::State& state) { solverNodeCost(state, largestLevel()); }
void BM_SolverNodeCost_FullBoard(benchmark::State& state) {
  static const LevelInfoRoot full = fullBoard();
  solverNodeCost(state, full);
}

void BM_Pick_LargestLevel(benchmark::State& state) { pickOnce(state, largestLevel()); }
void BM_Pick_FullBoard(benchmark::State& state) { pickOnce(state, fullBoard()); }
void BM_DealAndBuild_LargestLevel(benchmark::State& state) {
  dealAndBuild(state, largestLevel(), DealCheck::none());
}
void BM_DealAndBuild_FullBoard(benchmark::State& state) {
  dealAndBuild(state, fullBoard(), DealCheck::none());
}
// What the game does: every deal proven winnable by the solver before it is kept.
void BM_CheckedDeal_LargestLevel(benchmark::State& state) {
  dealAndBuild(state, largestLevel(), DealCheck{});
}
void BM_CheckedDeal_FullBoard(benchmark::State& state) { dealAndBuild(state, fullBoard(), DealCheck{}); }

BENCHMARK(BM_SolverNodeCost_LargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolverNodeCost_FullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pick_LargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pick_FullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DealAndBuild_LargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DealAndBuild_FullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckedDeal_LargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckedDeal_FullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mervalo

BENCHMARK_MAIN();

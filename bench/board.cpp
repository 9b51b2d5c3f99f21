// The board model's costs: one pick with its covering update, and a whole deal and build.
#include <benchmark/benchmark.h>

#include "full_board.h"

#include <chrono>
#include <string>

#include "engine/services/log_sink.h"
#include "engine/services/random.h"
#include "game/board/board_model.h"
#include "game/data/read_json.h"
#include "platform/files/file_resources.h"

namespace mervalo {
namespace {

// The shipped level with the most tiles, or the full board when the layouts are not there.
const LevelInfoRoot& largestLevel() {
  static const LevelInfoRoot level = [] {
    FileResources resources(MERVALO_SOURCE_ASSETS);
    MemoryLog log;
    ReadJSON::Instance().bind(&resources, log);
    LevelInfoRoot best;
    for (int n = 1; n <= 300; ++n) {
      LevelInfoRoot layout;
      if (!ReadJSON::Instance().readLayout("JSON/" + std::to_string(n), layout) &&
          layout.data.size() > best.data.size())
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

void dealAndBuild(benchmark::State& state, const LevelInfoRoot& layout) {
  Random random(1);
  BoardModel board(random);
  for (auto _ : state) benchmark::DoNotOptimize(board.build(&layout));
  state.counters["tiles"] = static_cast<double>(layout.data.size());
}

void BM_Pick_LargestLevel(benchmark::State& state) { pickOnce(state, largestLevel()); }
void BM_Pick_FullBoard(benchmark::State& state) { pickOnce(state, fullBoard()); }
void BM_DealAndBuild_LargestLevel(benchmark::State& state) { dealAndBuild(state, largestLevel()); }
void BM_DealAndBuild_FullBoard(benchmark::State& state) { dealAndBuild(state, fullBoard()); }

BENCHMARK(BM_Pick_LargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pick_FullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DealAndBuild_LargestLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DealAndBuild_FullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mervalo

BENCHMARK_MAIN();

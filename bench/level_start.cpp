// The first frames of a level: the frame that builds the board and the first one drawn with it, against a
// steady frame of the same board. Headless at the phone canvas size; a drawn frame here is a screenshot
// (draw plus reading the picture back, the same for both).
//   bench_level_start
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "app/options.h"
#include "bench_game.h"
#include "game/data/public.h"
#include "runtime/game_script_target.h"

namespace {

using namespace mervalo;

std::unique_ptr<GameApp>& sharedApp() {
  static std::unique_ptr<GameApp> app = [] {
    const AppOptions options = bench::freshGameOptions("mervalo-bench-level");
    std::string error;
    auto made = GameApp::create(options, error);
    GameScriptTarget(*made).wait(12);
    return made;
  }();
  return app;
}

// Level n's start: play, one frame, the first drawn frame.
void BM_LevelStartFirstDrawnFrame(benchmark::State& state) {
  GameApp& app = *sharedApp();
  GameScriptTarget target(app);
  int level = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app.runtime().state().record().setSpirit(5);
    level = (level + 7) % 300;
    state.ResumeTiming();
    target.play(level);
    app.frame(1.0f / 60);
    benchmark::DoNotOptimize(app.screenshot());
  }
}
BENCHMARK(BM_LevelStartFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_SteadyBoardFrame(benchmark::State& state) {
  GameApp& app = *sharedApp();
  GameScriptTarget target(app);
  app.runtime().state().record().setSpirit(5);
  target.play(120);
  app.frame(1.0f / 60);
  (void)app.screenshot();
  for (auto _ : state) {
    app.frame(1.0f / 60);
    benchmark::DoNotOptimize(app.screenshot());
  }
}
BENCHMARK(BM_SteadyBoardFrame)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();

// From nothing to the loading screen's first drawn frame: the app created (store, fonts, renderer, the
// whole scene), one frame run and drawn. Headless, software-rendered at the phone canvas size.
//   bench_startup
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "app/options.h"

namespace {

using namespace mervalo;

void BM_CreateToFirstLoadingFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "mervalo-bench-startup";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    AppOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    options.assetsDir = MERVALO_SOURCE_ASSETS;
    options.date = "2026-12-24";
    options.country = "LANG_US";
    state.ResumeTiming();
    std::string error;
    auto app = GameApp::create(options, error);
    if (!app) {
      state.SkipWithError(error.c_str());
      break;
    }
    app->frame(1.0f / 60);
    benchmark::DoNotOptimize(app->screenshot());
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CreateToFirstLoadingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

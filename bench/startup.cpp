// From nothing to the loading screen's first drawn frame: the app created (store, fonts, renderer, the
// whole scene), one frame run and drawn, against a bare program that makes the same software renderer and
// draws one full-screen picture read from a PNG. Headless, at the phone canvas size.
//   bench_startup
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "app/options.h"
#include "bench_game.h"
#include "engine/services/log_sink.h"
#include "platform/files/file_resources.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

using namespace mervalo;

void BM_CreateToFirstLoadingFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const AppOptions options = bench::freshGameOptions("mervalo-bench-startup");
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
}
BENCHMARK(BM_CreateToFirstLoadingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    MemoryLog log;
    FileResources assets(MERVALO_SOURCE_ASSETS);
    auto renderer = SdlRenderer::createHeadless(assets, log);
    const TextureInfo picture = renderer->loadTexture("art/ui/bg_main.png", 1080, 1920);
    const DrawList list = bench::fullScreenPicture(picture.id);
    renderer->draw(list);
    benchmark::DoNotOptimize(renderer->readOutput());
  }
}
BENCHMARK(BM_BareFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

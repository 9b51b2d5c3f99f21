// Whole frames of the real game, headless at 1080x1920: the game's step and the software renderer's draw,
// frame by frame. A board in play; the win dialog over it with its confetti, alone; and the win dialog in its
// first seconds, under the interstitial it asks for. Each reports p50, p99 and the slowest frame (ms), and
// how many textures the renderer made per frame (none, once the pictures are loaded).
//   bench_game_frame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "bench_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/particle_manager.h"
#include "game/services/tips.h"
#include "platform/sdl/sdl_renderer.h"
#include "runtime/game_script_target.h"

namespace {

using namespace mervalo;

constexpr float kDt = 1.0f / 60;
constexpr int kAnimationFrames = 180;  // the interstitial's three seconds; most of the confetti's fall

std::unique_ptr<GameApp>& sharedApp() {
  static std::unique_ptr<GameApp> app = [] {
    const AppOptions options = bench::freshGameOptions("mervalo-bench-game-frame");
    std::string error;
    auto made = GameApp::create(options, error);
    GameScriptTarget(*made).wait(12);
    made->runtime().state().record().setSpirit(5);
    GameScriptTarget(*made).play(120);
    made->frame(kDt);
    made->runtime().draw();
    return made;
  }();
  return app;
}

Tips& tips(GameApp& app) { return *app.scene().find("Canvas/Tips")->getComponent<Tips>(); }

void playConfetti(GameApp& app) {
  app.scene().find("Canvas/ParticleManager")->getComponent<ParticleManager>()->play();
}

struct Frames {
  std::vector<double> ms;
  std::uint64_t texturesMade = 0;
};

// `count` frames of step and draw, each timed.
void run(GameApp& app, int count, Frames& into) {
  const std::uint64_t before = app.renderer().texturesMade();
  for (int i = 0; i < count; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    app.runtime().step(kDt);
    app.runtime().draw();
    into.ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  into.texturesMade += app.renderer().texturesMade() - before;
}

void report(benchmark::State& state, const Frames& frames) {
  std::vector<double> v = frames.ms;
  std::sort(v.begin(), v.end());
  const auto at = [&](double q) {
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
  };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = v.empty() ? 0.0 : v.back();
  state.counters["textures_per_frame"] =
      v.empty() ? 0.0 : static_cast<double>(frames.texturesMade) / static_cast<double>(v.size());
}

void BM_BoardFrame(benchmark::State& state) {
  GameApp& app = *sharedApp();
  tips(app).hideAll();
  Frames warm;
  run(app, 240, warm);  // whatever the last benchmark left has gone
  Frames frames;
  for (auto _ : state) run(app, kAnimationFrames, frames);
  report(state, frames);
}

// The win dialog open over the board, past its interstitial, with the confetti falling from the top anew.
void BM_WinDialogFrame(benchmark::State& state) {
  GameApp& app = *sharedApp();
  tips(app).hideAll();
  tips(app).TipsResult->show();
  Frames warm;
  run(app, 200, warm);  // the interstitial closes
  Frames frames;
  for (auto _ : state) {
    playConfetti(app);
    run(app, kAnimationFrames, frames);
  }
  tips(app).hideAll();
  report(state, frames);
}

// The win dialog's first seconds as a player sees them: it opens, the confetti starts and the interstitial
// covers it all until it closes by itself.
void BM_WinDialogUnderInterstitialFrame(benchmark::State& state) {
  GameApp& app = *sharedApp();
  Frames frames;
  for (auto _ : state) {
    state.PauseTiming();
    tips(app).hideAll();
    Frames settle;
    run(app, 30, settle);  // the last one's confetti and interstitial gone
    state.ResumeTiming();
    tips(app).TipsResult->show();
    run(app, kAnimationFrames, frames);
  }
  tips(app).hideAll();
  report(state, frames);
}

BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WinDialogFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WinDialogUnderInterstitialFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

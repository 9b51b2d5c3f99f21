// The board screen's own costs on the fullest board: building its tile objects, and one tap with its
// animations run to the end (covering, drawing order, tweens, the frame updates).
#include <benchmark/benchmark.h>

#include "full_board.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "engine/services/random.h"
#include "game/board/cell_mgr.h"
#include "game/board/game_layer.h"
#include "game/board/game_mgr_view.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/scene_flow.h"
#include "game/services/sound_player.h"
#include "game/services/tips.h"
#include "game/text/text_catalog.h"

namespace mervalo {
namespace {

// Nobody listens: the board alone is measured.
struct QuietFlow final : SceneFlow {
  void showScene(SceneType, int) override {}
  void refreshTitleInfo() override {}
  void refreshLanguage() override {}
  // The callback is dropped, not called, so whatever a caller leaves to run after the spending
  // never happens here.
  void spendSpirit(std::function<void()>) override {}
  void showTipsMainNoGold() override {}
  void showTipsMainNoSpirit(std::function<void()>) override {}
  void showTipsMainMoney() override {}
  void showWangzhuan() override {}
  void showTipsText(TipsMessage) override {}
};

struct Silence final : SoundPlayer {
  void playSound(Sound) override {}
  void setSound(bool) override {}
};

// Members are destroyed in reverse order of declaration, so the scene goes before the stores, log,
// flow and sound that were handed to its components. Keep `scene` declared after them.
struct Board {
  Board() {
    pub.bind(&prefs, &random, &log);
    // The list holds a single level, which is why both benchmarks start level 0.
    pub.LevelInfo = {fullBoard()};
    auto& bridge = scene.root().addComponent<CrossAndroidObject>(pub, flow, nullptr, log);
    auto& tips = scene.root().createChild("Tips").addComponent<Tips>();
    layer = buildGameMgr(scene.root(), {log, pub, sound, bridge, catalog, tips, flow, flow, flow})
                .getComponent<GameLayer>();
    layer->node().setActive(true);
  }
  MemoryPrefsStore prefs;
  MemoryLog log;
  // The fixed seed starts each run from the same random state, so timings compare like with like.
  Random random{5};
  Public pub;
  QuietFlow flow;
  Silence sound;
  TextTable texts;
  TextCatalog catalog{texts, nullptr};
  Scene scene;
  GameLayer* layer = nullptr;
};

void BM_BoardViewBuild(benchmark::State& state) {
  Board board;
  for (auto _ : state) {
    // Clearing the tiles and the update that frees them are timed along with the build, and each
    // pass starts without the last one's tiles.
    board.layer->init(0);
    board.layer->cleanCellMap();
    board.scene.update(1.0f / 60);  // frees the destroyed tiles
  }
}
BENCHMARK(BM_BoardViewBuild)->Unit(benchmark::kMillisecond);

void BM_BoardViewTapAndAnimate(benchmark::State& state) {
  Board board;
  board.layer->init(0);
  for (auto _ : state) {
    const auto free = board.layer->board().pickableTiles();
    // The empty check also guards `free.front()` below. The restart is off the clock, but its pass
    // still counts as an iteration, one without a tap.
    if (free.empty() || board.layer->board().isFull()) {
      state.PauseTiming();
      board.layer->repeatStartGame();
      state.ResumeTiming();
      continue;
    }
    const BoardTile& t = board.layer->board().tile(free.front());
    board.layer->eventCellTouch(t.i, t.j);
    // The steps run back to back, so the time measured is the work of 30 updates, not half a
    // second of waiting.
    for (int f = 0; f < 30; ++f) board.scene.update(1.0f / 60);  // half a second: every move ends
  }
}
BENCHMARK(BM_BoardViewTapAndAnimate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mervalo
BENCHMARK_MAIN();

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
#include "game/data/public.h"

namespace mervalo {
namespace {

struct Board {
  Board() {
    Public::Instance().reset();
    Public::Instance().bind(&prefs, &random, &log);
    Public::Instance().LevelInfo = {fullBoard()};
    layer = buildGameMgr(scene.root(), log).getComponent<GameLayer>();
    layer->node().setActive(true);
  }
  ~Board() { Public::Instance().reset(); }
  MemoryPrefsStore prefs;
  MemoryLog log;
  Random random{5};
  Scene scene;
  GameLayer* layer = nullptr;
};

void BM_BoardViewBuild(benchmark::State& state) {
  Board board;
  for (auto _ : state) {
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
    if (free.empty() || board.layer->board().isFull()) {
      state.PauseTiming();
      board.layer->RepeatStartGame();
      state.ResumeTiming();
      continue;
    }
    const BoardTile& t = board.layer->board().tile(free.front());
    board.layer->eventCellTouch(t.i, t.j);
    for (int f = 0; f < 30; ++f) board.scene.update(1.0f / 60);  // half a second: every move ends
  }
}
BENCHMARK(BM_BoardViewTapAndAnimate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mervalo
BENCHMARK_MAIN();

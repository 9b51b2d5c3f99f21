// A whole frame through the engine: a scene of 400 tile images and 50 labels at 1080x1920, updated, turned
// into a draw list and drawn by the software renderer. The first benchmark is the game's own share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "platform/files/file_resources.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/text/font_text_rasterizer.h"

namespace mervalo {
namespace {

struct Rig {
  MemoryLog log;
  FileResources assets{MERVALO_SOURCE_ASSETS};
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createHeadless(assets, log);
  FontTextRasterizer text{assets, "fonts"};
  std::unique_ptr<Scene> scene;
  DrawList list;

  Rig() {
    scene = std::make_unique<Scene>(SceneServices{renderer.get(), &text, nullptr});
    Node& root = scene->root();
    for (int n = 0; n < 400; ++n) {
      const int layer = n / 100, slot = n % 100;
      Node& tile = root.createChild("tile" + std::to_string(n));
      tile.setSize({120, 130});
      tile.setLocalPosition(
          {-420.0f + (slot % 8) * 120 + layer * 30, 700.0f - (slot / 8) * 110 - layer * 30});
      const char* face = n % 2 ? "art/tiles/tile_face.png" : "art/tiles/tile_03.png";
      Image& image = tile.addComponent<Image>(face);
      if (layer > 0) image.color = {0.4549f, 0.4549f, 0.4549f, 1};
    }
    for (int i = 0; i < 50; ++i) {
      Node& n = root.createChild("label" + std::to_string(i));
      n.setSize({300, 60});
      n.setLocalPosition({-340.0f + (i % 3) * 340, 900.0f - (i / 3) * 110});
      TextStyle style;
      style.font = {"sans-bold", 40};
      n.addComponent<Label>("Level " + std::to_string(i + 1), style);
    }
  }

  void build() {
    scene->update(1.0f / 60);
    list.commands.clear();
    scene->buildDrawList(list);
  }
};

void sceneUpdateAndDrawList(benchmark::State& state) {
  Rig rig;
  rig.build();
  rig.renderer->draw(rig.list);  // textures and label lines made once, as in a steady game
  for (auto _ : state) rig.build();
  state.counters["commands"] = static_cast<double>(rig.list.commands.size());
}

void sceneFullFrame(benchmark::State& state) {
  Rig rig;
  rig.build();
  rig.renderer->draw(rig.list);
  for (auto _ : state) {
    rig.build();
    rig.renderer->draw(rig.list);
  }
}

// The same frame timed one by one, for its spread: p50 and p99 as counters (milliseconds), beside the bare
// draw of the very list the scene built (the renderer alone).
void sceneFullFramePercentiles(benchmark::State& state) {
  Rig rig;
  rig.build();
  rig.renderer->draw(rig.list);
  std::vector<double> frames, bare;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    rig.build();
    rig.renderer->draw(rig.list);
    const auto t1 = std::chrono::steady_clock::now();
    rig.renderer->draw(rig.list);
    const auto t2 = std::chrono::steady_clock::now();
    frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    bare.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  const auto at = [](std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
  };
  state.counters["p50_ms"] = at(frames, 0.50);
  state.counters["p99_ms"] = at(frames, 0.99);
  state.counters["bare_p50_ms"] = at(bare, 0.50);
  state.counters["bare_p99_ms"] = at(bare, 0.99);
}

BENCHMARK(sceneUpdateAndDrawList)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(sceneFullFramePercentiles)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(sceneFullFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace mervalo

BENCHMARK_MAIN();

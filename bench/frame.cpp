// Cost of one frame in the software rasterizer at the full 1080x1920 canvas: draw plus present.
// Add a scene by writing a builder that fills a FrameScene and registering it with FRAME_BENCH.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/services/log_sink.h"
#include "platform/files/file_resources.h"
#include "platform/sdl/sdl_renderer.h"

namespace mervalo {
namespace {

struct FrameScene {
  DrawList list;
};

// Quads as the engine's scene emits them: tl, tr, br, tl, br, bl; runs of one texture share a command.
void addQuad(DrawList& list, TextureId texture, const Rect& r, Color color) {
  if (list.commands.empty() || list.commands.back().texture != texture) {
    list.commands.emplace_back();
    list.commands.back().texture = texture;
  }
  const Vertex tl{{r.x, r.y}, color, {0, 0}}, tr{{r.x + r.w, r.y}, color, {1, 0}};
  const Vertex br{{r.x + r.w, r.y + r.h}, color, {1, 1}}, bl{{r.x, r.y + r.h}, color, {0, 1}};
  auto& v = list.commands.back().vertices;
  v.insert(v.end(), {tl, tr, br, tl, br, bl});
}

// A tile: opaque face, soft transparent corners, a little colour per picture.
PixelImage tileImage(int w, int h, int seed) {
  PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      const float dx = std::max(0.0f, std::abs(x + 0.5f - w / 2.0f) - (w / 2.0f - 12));
      const float dy = std::max(0.0f, std::abs(y + 0.5f - h / 2.0f) - (h / 2.0f - 12));
      const float d = std::sqrt(dx * dx + dy * dy);
      p[0] = static_cast<std::uint8_t>(120 + seed * 8);
      p[1] = static_cast<std::uint8_t>(200 - y / 2);
      p[2] = static_cast<std::uint8_t>(90 + x / 2);
      p[3] = static_cast<std::uint8_t>(d >= 12 ? 0 : d > 11 ? (12 - d) * 255 : 255);
    }
  }
  return image;
}

// Stands in for a rendered label: white ink whose alpha comes and goes like glyphs.
PixelImage labelImage(int w, int h, int seed) {
  PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool ink = ((x + seed) / 6) % 3 != 0 && y > h / 5 && y < h * 4 / 5;
      image.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] = ink ? 230 : 0;
    }
  }
  return image;
}

// 400 tiles of 120x130 in overlapping layers, 16 pictures (already at their drawn size when `exact`), and 50
// labels of 300x60 on top.
FrameScene boardScene(Renderer& renderer, bool exact) {
  FrameScene scene;
  scene.list.clear = {0.1f, 0.3f, 0.2f, 1};
  std::vector<TextureId> tiles;
  for (int i = 0; i < 16; ++i) {
    tiles.push_back(exact ? renderer.createTexture(tileImage(120, 130, i)).id
                          : renderer.createTexture(tileImage(240, 260, i)).id);
  }
  int n = 0;
  for (int layer = 0; layer < 4 && n < 400; ++layer) {
    for (int row = 0; row < 13 && n < 400; ++row) {
      for (int col = 0; col < 8 && n < 400; ++col, ++n) {
        const float grey = layer < 3 ? 0.6f : 1.0f;  // covered tiles are dimmed
        addQuad(scene.list, tiles[(n * 7) % tiles.size()],
                {20.0f + col * 128 + layer * 30, 100.0f + row * 132 + layer * 33, 120, 130},
                {grey, grey, grey, 1});
      }
    }
  }
  for (int i = 0; i < 50; ++i) {
    const TextureId label = renderer.createTexture(labelImage(300, 60, i)).id;
    addQuad(scene.list, label, {30.0f + (i % 3) * 340, 40.0f + (i / 3) * 110, 300, 60}, {1, 0.9f, 0.6f, 1});
  }
  return scene;
}

FrameScene tilesAtSize(Renderer& renderer) { return boardScene(renderer, true); }
FrameScene tilesScaledWhenDrawn(Renderer& renderer) { return boardScene(renderer, false); }
FrameScene clearOnly(Renderer&) { return {}; }

void runFrames(benchmark::State& state, FrameScene (*build)(Renderer&)) {
  FileResources assets{"."};
  MemoryLog log;
  auto renderer = SdlRenderer::createHeadless(assets, log);
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  const FrameScene scene = build(*renderer);
  for (auto _ : state) renderer->draw(scene.list);
  state.counters["commands"] = static_cast<double>(scene.list.commands.size());
}

#define FRAME_BENCH(builder) \
  BENCHMARK_CAPTURE(runFrames, builder, builder)->Unit(benchmark::kMillisecond)->MinTime(1.0)

FRAME_BENCH(tilesAtSize);
FRAME_BENCH(tilesScaledWhenDrawn);
FRAME_BENCH(clearOnly);

}  // namespace
}  // namespace mervalo

BENCHMARK_MAIN();

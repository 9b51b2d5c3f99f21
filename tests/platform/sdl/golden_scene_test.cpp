// One fixed scene drawn headless and compared with the committed picture. Run with MERVALO_UPDATE_GOLDEN=1 to
// write the picture anew after a deliberate change, then look at it before committing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "draw_helpers.h"
#include "platform/files/file_resources.h"
#include "platform/headless/image_diff.h"
#include "platform/picture/png_file.h"
#include "platform/sdl/sdl_renderer.h"
#include "scratch_dir.h"

namespace mervalo {
namespace {

using testing::quad;

// A tile-like picture: a vertical gradient with a dark rounded-off border and transparent corners.
PixelImage tilePicture() {
  const int w = 64, h = 70;
  PixelImage image{w, h, std::vector<std::uint8_t>(w * h * 4)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &image.rgba[(y * w + x) * 4];
      const float dx = std::max(0.0f, std::abs(x + 0.5f - w / 2.0f) - (w / 2.0f - 10));
      const float dy = std::max(0.0f, std::abs(y + 0.5f - h / 2.0f) - (h / 2.0f - 10));
      const float corner = std::sqrt(dx * dx + dy * dy);
      const bool border = x < 4 || y < 4 || x >= w - 4 || y >= h - 4 || corner > 6;
      p[0] = border ? 60 : static_cast<std::uint8_t>(250 - y * 2);
      p[1] = border ? 40 : static_cast<std::uint8_t>(220 - y);
      p[2] = border ? 20 : static_cast<std::uint8_t>(120 + x);
      p[3] = corner > 10 ? 0 : 255;
    }
  }
  return image;
}

DrawList scene(SdlRenderer& renderer) {
  DrawList list;
  list.clear = {0.12f, 0.35f, 0.25f, 1};
  // A panel with a vertical colour gradient (per-vertex colours).
  DrawCommand panel = quad({60, 200, 960, 1400}, {0.95f, 0.9f, 0.8f, 1});
  for (int i : {3, 4}) panel.vertices[i].color = {0.7f, 0.6f, 0.5f, 1};
  panel.vertices[2].color = panel.vertices[3].color;
  list.commands.push_back(panel);

  // Tiles at their drawn size, the lower rows dimmed as covered tiles are.
  const TextureId tile = renderer.loadTexture("tile.png", 120, 130).id;
  DrawCommand tiles;
  tiles.texture = tile;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 6; ++col) {
      const float grey = row >= 2 ? 0.55f : 1.0f;
      const auto q =
          quad({120.0f + col * 140, 300.0f + row * 150, 120, 130}, {grey, grey, grey, 1}, tile).vertices;
      tiles.vertices.insert(tiles.vertices.end(), q.begin(), q.end());
    }
  }
  list.commands.push_back(tiles);

  // A half-transparent band, clipped to a window in the middle.
  DrawCommand band = quad({0, 1000, 1080, 200}, {0.2f, 0.3f, 0.9f, 0.6f});
  band.clipped = true;
  band.clip = {200, 950, 680, 220};
  list.commands.push_back(band);

  // A rotated square: drawn by the triangle rasterizer, not the rectangle copy.
  DrawCommand diamond;
  const Color gold{0.95f, 0.75f, 0.1f, 1};
  const Vec2 c{540, 1450};
  const Vertex top{{c.x, c.y - 120}, gold, {}}, right{{c.x + 120, c.y}, gold, {}};
  const Vertex bottom{{c.x, c.y + 120}, gold, {}}, left{{c.x - 120, c.y}, gold, {}};
  diamond.vertices = {top, right, bottom, bottom, left, top};
  list.commands.push_back(diamond);

  // A picture scaled at draw time (not cached at its size) along the bottom.
  const TextureId raw = renderer.loadTexture("tile.png").id;
  list.commands.push_back(quad({100, 1700, 880, 120}, {1, 1, 1, 0.8f}, raw));
  return list;
}

TEST(GoldenScene, HeadlessFrameMatchesTheCommittedPicture) {
  testing::ScratchDir dir;
  ASSERT_TRUE(writePng(tilePicture(), dir.file("tile.png")));
  FileResources assets{dir.path()};
  MemoryLog log;
  auto renderer = SdlRenderer::createHeadless(assets, log);
  ASSERT_NE(renderer, nullptr);
  renderer->draw(scene(*renderer));
  const PixelImage frame = renderer->readPixels();
  EXPECT_TRUE(log.lines().empty());

  const std::string golden = std::string(MERVALO_TEST_DATA) + "/golden/renderer_scene.png";
  const char* update = std::getenv("MERVALO_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    ASSERT_TRUE(writePng(frame, golden));
    GTEST_SKIP() << "golden picture written: " << golden;
  }
  const auto expected = readPng(golden);
  ASSERT_TRUE(expected) << "no golden picture at " << golden << " (MERVALO_UPDATE_GOLDEN=1 writes it)";
  // Small rasterizer differences between library versions are fine; a moved or missing shape is not.
  const ImageDiff diff = diffImages(frame, *expected, 8);
  EXPECT_TRUE(diff.within(0.002)) << diff.differing << " of " << diff.pixels << " pixels differ, largest by "
                                  << diff.largest;
  if (!diff.within(0.002)) writePng(frame, std::string(MERVALO_BINARY_DIR) + "/renderer_scene.actual.png");
}

TEST(GoldenScene, DiffCountsPixelsBeyondTolerance) {
  PixelImage a = testing::solidImage(10, 10, {100, 100, 100, 255});
  PixelImage b = a;
  b.rgba[0] = 108;   // within tolerance 8
  b.rgba[40] = 109;  // beyond it
  b.rgba[41] = 0;    // beyond it, same pixel
  const ImageDiff diff = diffImages(a, b, 8);
  EXPECT_TRUE(diff.sameSize);
  EXPECT_EQ(diff.differing, 1u);
  EXPECT_EQ(diff.largest, 100);
  EXPECT_TRUE(diff.within(0.01));
  EXPECT_FALSE(diff.within(0.0));
  EXPECT_FALSE(diffImages(a, testing::solidImage(10, 9, {100, 100, 100, 255}), 8).within(1.0));
}

}  // namespace
}  // namespace mervalo

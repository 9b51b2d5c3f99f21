// 9-sliced images drawn through the scene into letterboxed outputs: the nine pieces must meet without gaps or
// overlaps at any output scale, or thin lines show at the slice edges.
#include <gtest/gtest.h>

#include <cmath>

#include "draw_helpers.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "platform/files/file_resources.h"
#include "platform/picture/png_file.h"
#include "platform/sdl/sdl_renderer.h"
#include "scratch_dir.h"

namespace mervalo {
namespace {

using testing::near;
using testing::pixelAt;
using testing::Rgba;

struct SliceCase {
  int outputW, outputH;
  Vec2 position;  // panel centre offset from the canvas centre, y up
  Vec2 size;
  int alpha;   // of the picture: translucent pieces show overlaps as well as gaps
  Color tint;  // a tint other than white draws through tinted copies
};

void PrintTo(const SliceCase& c, std::ostream* os) {
  *os << c.outputW << "x" << c.outputH << " panel " << c.size.x << "x" << c.size.y << " at " << c.position.x
      << "," << c.position.y << " alpha " << c.alpha;
}

class SlicedImage : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SlicedImage, PiecesMeetWithoutSeamsAtAnyOutputScale) {
  const SliceCase& c = GetParam();
  testing::ScratchDir dir;
  // One colour all over: whatever shows inside the panel other than that colour is a seam.
  ASSERT_TRUE(writePng(testing::solidImage(240, 240, {250, 240, 220, c.alpha}), dir.file("panel.png")));
  FileResources assets{dir.path()};
  MemoryLog log;
  auto renderer = SdlRenderer::createHeadless(assets, log, c.outputW, c.outputH);
  ASSERT_NE(renderer, nullptr);
  DrawList list;
  {
    Scene scene({renderer.get()});
    Node& panel = scene.root().createChild("Panel");
    panel.setSize(c.size);
    panel.setLocalPosition(c.position);
    Image& image = panel.addComponent<Image>("panel.png", c.tint);
    image.border = {60, 60, 60, 64};
    scene.update(0);
    scene.buildDrawList(list);
    list.clear = {20 / 255.0f, 30 / 255.0f, 60 / 255.0f, 1};
    renderer->draw(list);
  }
  ASSERT_TRUE(log.lines().empty()) << log.lines().front();
  const PixelImage shown = renderer->readOutput();
  ASSERT_EQ(shown.width, c.outputW);

  const Vec2 centre = renderer->canvasToWindow(Vec2{540, 960} + Vec2{c.position.x, -c.position.y});
  const Vec2 a = renderer->canvasToWindow(Vec2{540, 960} +
                                          Vec2{c.position.x - c.size.x / 2, -c.position.y - c.size.y / 2});
  const Vec2 b = renderer->canvasToWindow(Vec2{540, 960} +
                                          Vec2{c.position.x + c.size.x / 2, -c.position.y + c.size.y / 2});
  const Rgba inside = pixelAt(shown, static_cast<int>(centre.x), static_cast<int>(centre.y));
  ASSERT_FALSE(near(inside, Rgba{20, 30, 60, 255}, 10)) << "panel not drawn";
  // Every pixel within, the outer edge row left aside (partly covered there), matches the centre.
  const int x0 = static_cast<int>(std::ceil(a.x)) + 1, x1 = static_cast<int>(std::floor(b.x)) - 2;
  const int y0 = static_cast<int>(std::ceil(a.y)) + 1, y1 = static_cast<int>(std::floor(b.y)) - 2;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Rgba got = pixelAt(shown, x, y);
      ASSERT_TRUE(near(got, inside, 3))
          << "seam at output " << x << "," << y << ": " << ::testing::PrintToString(got) << " against "
          << ::testing::PrintToString(inside);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SlicedImage,
    ::testing::Values(SliceCase{1920, 1080, {0, 0}, {780, 760}, 255, {1, 1, 1, 1}},
                      SliceCase{1920, 1080, {13.3f, -7.7f}, {781.5f, 523.25f}, 140, {1, 1, 1, 1}},
                      SliceCase{1366, 768, {-101.7f, 40.2f}, {612.4f, 300.6f}, 255, {0.9f, 0.7f, 0.8f, 1}},
                      SliceCase{1000, 1000, {3.1f, 222.9f}, {500.3f, 250.7f}, 170, {0.8f, 1, 0.6f, 1}},
                      SliceCase{1620, 2880, {-0.3f, 0.45f}, {700.7f, 180.2f}, 200, {1, 1, 1, 1}},
                      SliceCase{1080, 1920, {0.5f, 0.25f}, {780.5f, 760.75f}, 140, {1, 1, 1, 1}}));

// Three columns: red up to the left border, green between, blue from the right border on.
PixelImage columns(int w, int left, int right) {
  PixelImage image = testing::solidImage(w, 4, {0, 255, 0, 255});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      if (x < left) p[0] = 255, p[1] = 0;
      if (x >= w - right) p[2] = 255, p[1] = 0;
    }
  }
  return image;
}

class SliceColumns : public ::testing::TestWithParam<std::pair<int, int>> {};

// Border edges at texel positions whose uv is not exact in floats (65 / 240, 176 / 240) still start each
// piece on its own texel: drawn at its own size, every pixel of a piece has its slice's colour.
TEST_P(SliceColumns, EachPieceShowsOnlyItsOwnSlice) {
  const auto [left, right] = GetParam();
  testing::ScratchDir dir;
  ASSERT_TRUE(writePng(columns(240, left, right), dir.file("bar.png")));
  FileResources assets{dir.path()};
  MemoryLog log;
  auto renderer = SdlRenderer::createHeadless(assets, log, 1080, 1920);
  ASSERT_NE(renderer, nullptr);
  DrawList list;
  {
    Scene scene({renderer.get()});
    Node& bar = scene.root().createChild("Bar");
    bar.setSize({600, 40});
    Image& image = bar.addComponent<Image>("bar.png");
    image.border = {static_cast<float>(left), 0, static_cast<float>(right), 0};
    scene.update(0);
    scene.buildDrawList(list);
    renderer->draw(list);
  }
  const PixelImage shown = renderer->readOutput();
  ASSERT_EQ(shown.width, 1080);
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  for (int x = 240; x < 840; ++x) {
    const Rgba want = x < 240 + left ? red : x >= 840 - right ? blue : green;
    ASSERT_EQ(pixelAt(shown, x, 960), want) << "at x " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Borders, SliceColumns,
                         ::testing::Values(std::pair{60, 60}, std::pair{65, 65}, std::pair{114, 114},
                                           std::pair{65, 38}, std::pair{19, 95}));

}  // namespace
}  // namespace mervalo

namespace mervalo {
namespace {

// A 600-wide bar panel (red, green and blue columns, its 60-wide edges sliced) in the middle of a phone
// screen, drawn by the software renderer.
class SlicedCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writePng(columns(240, 60, 60), dir.file("bar.png")));
    ASSERT_NE(renderer, nullptr);
    bar.setSize({600, 600});  // a dialog's size: composed
    bar.addComponent<Image>("bar.png").border = {60, 0, 60, 0};
  }
  PixelImage frame() {
    DrawList list;
    scene.update(0);
    scene.buildDrawList(list);
    renderer->draw(list);
    return renderer->readOutput();
  }

  testing::ScratchDir dir;
  FileResources assets{dir.path()};
  MemoryLog log;
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createHeadless(assets, log, 1080, 1920);
  Scene scene{{renderer.get()}};
  Node& bar = scene.root().createChild("Bar");
};

// A panel is composed at its drawn size once and then drawn whole; one whose size moves (a progress fill)
// goes back to its pieces rather than being composed anew for every size. Both show the same slices.
TEST_F(SlicedCopy, APanelIsComposedOnceAndOneThatResizesDrawsItsPieces) {
  const auto expectColumns = [](const PixelImage& shown, int x0, int x1) {
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    for (int x = x0; x < x1; ++x) {
      const Rgba want = x < x0 + 60 ? red : x >= x1 - 60 ? blue : green;
      ASSERT_EQ(pixelAt(shown, x, 960), want) << "at x " << x;
    }
  };
  expectColumns(frame(), 240, 840);
  const std::uint64_t made = renderer->texturesMade();
  expectColumns(frame(), 240, 840);
  EXPECT_EQ(renderer->texturesMade(), made) << "drawn again from the same copy";
  for (int width = 500; width > 300; width -= 20) {
    bar.setSize({static_cast<float>(width), 600});
    expectColumns(frame(), 540 - width / 2, 540 + width / 2);
  }
  EXPECT_LE(renderer->texturesMade(), made + 1) << "the pieces come from the picture, loaded once";
}

// A panel's edges of few colours are drawn from their bytes; stretched (a dialog popping in), from textures
// made for the while, which go once it is drawn at its size again.
TEST_F(SlicedCopy, APanelStretchedMakesItsEdgesTexturesForTheWhile) {
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  PixelImage shown = frame();
  EXPECT_EQ(pixelAt(shown, 250, 960), red);
  EXPECT_EQ(pixelAt(shown, 540, 960), green);
  EXPECT_EQ(pixelAt(shown, 830, 960), blue);
  const std::uint64_t atRest = renderer->texturesMade();
  frame();
  EXPECT_EQ(renderer->texturesMade(), atRest) << "drawn from its bytes, making nothing";
  bar.setLocalScale(1.25f);
  shown = frame();
  const std::uint64_t stretched = renderer->texturesMade() - atRest;
  EXPECT_GE(stretched, 1u);
  EXPECT_EQ(pixelAt(shown, 540 - 370, 960), red);  // 750 wide now, each edge 75
  EXPECT_EQ(pixelAt(shown, 540 + 370, 960), blue);
  frame();
  EXPECT_EQ(renderer->texturesMade(), atRest + stretched) << "the stretch's textures are kept while it lasts";
  bar.setLocalScale(1);
  shown = frame();
  EXPECT_EQ(pixelAt(shown, 250, 960), red);
  EXPECT_EQ(pixelAt(shown, 830, 960), blue);
  bar.setLocalScale(1.25f);
  frame();
  EXPECT_EQ(renderer->texturesMade(), atRest + 2 * stretched) << "let go of once it was at its size again";
}

}  // namespace
}  // namespace mervalo

// Where the nine pieces of a sliced image land in the draw list.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "fake_renderer.h"

namespace mervalo {
namespace {

struct Piece {
  Rect at;  // canvas units
  Rect uv;
};

// Quads as the draw list holds them: top-left, top-right, bottom-right, top-left, bottom-right, bottom-left.
std::vector<Piece> pieces(const DrawCommand& cmd) {
  std::vector<Piece> out;
  for (std::size_t i = 0; i + 6 <= cmd.vertices.size(); i += 6) {
    const Vertex& tl = cmd.vertices[i];
    const Vertex& br = cmd.vertices[i + 2];
    out.push_back({{tl.pos.x, tl.pos.y, br.pos.x - tl.pos.x, br.pos.y - tl.pos.y},
                   {tl.uv.x, tl.uv.y, br.uv.x - tl.uv.x, br.uv.y - tl.uv.y}});
  }
  return out;
}

class SlicedDraw : public ::testing::Test {
 protected:
  SlicedDraw() { renderer.sizes["art/bar.png"] = {0, 100, 40}; }
  std::vector<Piece> draw(Vec2 size, SliceBorder border) {
    Node& n = scene.root().createChild("bar");
    n.setSize(size);
    n.addComponent<Image>("art/bar.png").border = border;
    scene.buildDrawList(list);
    return list.commands.empty() ? std::vector<Piece>{} : pieces(list.commands[0]);
  }
  testing::FakeRenderer renderer;
  Scene scene{{&renderer}};
  DrawList list;
};

TEST_F(SlicedDraw, PiecesTileTheRectangleEdgeToEdge) {
  const auto got = draw({300, 100}, {30, 10, 20, 12});
  ASSERT_EQ(got.size(), 9u);
  // Rows top to bottom, columns left to right: each piece starts where the one before it ends.
  const float x0 = 540 - 150, y0 = 960 - 50;
  const float xs[4] = {x0, x0 + 30, x0 + 280, x0 + 300}, ys[4] = {y0, y0 + 10, y0 + 88, y0 + 100};
  const float us[4] = {0, 0.3f, 0.8f, 1}, vs[4] = {0, 0.25f, 0.7f, 1};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const Piece& p = got[r * 3 + c];
      EXPECT_FLOAT_EQ(p.at.x, xs[c]);
      EXPECT_FLOAT_EQ(p.at.x + p.at.w, xs[c + 1]);
      EXPECT_FLOAT_EQ(p.at.y, ys[r]);
      EXPECT_FLOAT_EQ(p.at.y + p.at.h, ys[r + 1]);
      EXPECT_FLOAT_EQ(p.uv.x, us[c]);
      EXPECT_FLOAT_EQ(p.uv.x + p.uv.w, us[c + 1]);
      EXPECT_FLOAT_EQ(p.uv.y, vs[r]);
      EXPECT_FLOAT_EQ(p.uv.y + p.uv.h, vs[r + 1]);
    }
  }
}

TEST_F(SlicedDraw, BordersWiderThanTheRectangleShrinkToStayInside) {
  // A progress fill only 10 wide with 19-unit round ends: the ends share the width, nothing spills out.
  const auto got = draw({10, 40}, {19, 0, 19, 0});
  ASSERT_EQ(got.size(), 2u);  // no room left for the middle
  EXPECT_FLOAT_EQ(got[0].at.x, 535);
  EXPECT_FLOAT_EQ(got[0].at.x + got[0].at.w, 540);
  EXPECT_FLOAT_EQ(got[1].at.x, 540);
  EXPECT_FLOAT_EQ(got[1].at.x + got[1].at.w, 545);
  // Each end still shows its whole slice of the picture.
  EXPECT_FLOAT_EQ(got[0].uv.w, 0.19f);
  EXPECT_FLOAT_EQ(got[1].uv.x + got[1].uv.w, 1);
}

}  // namespace
}  // namespace mervalo

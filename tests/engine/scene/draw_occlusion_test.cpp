// What an opaque rectangle drawn later hides leaves the draw list; what shows round it stays, to the pixel.
#include "engine/scene/draw_occlusion.h"

#include <gtest/gtest.h>

#include <vector>

namespace mervalo {
namespace {

// An upright quad as the scene emits it, its texture coordinates across the whole picture.
DrawCommand upright(Rect r, TextureId texture = 1) {
  // Two triangles that share the diagonal from top left to bottom right. In the vertex list, index
  // 1 is the top right corner and index 5 the bottom left.
  const Color white{1, 1, 1, 1};
  const Vertex tl{{r.x, r.y}, white, {0, 0}}, tr{{r.x + r.w, r.y}, white, {1, 0}};
  const Vertex br{{r.x + r.w, r.y + r.h}, white, {1, 1}}, bl{{r.x, r.y + r.h}, white, {0, 1}};
  DrawCommand c;
  c.texture = texture;
  c.vertices = {tl, tr, br, tl, br, bl};
  return c;
}

// Adds up the triangles by cross product; the absolute value makes the winding irrelevant. A
// command with no vertices gives 0.
float area(const DrawCommand& c) {
  float sum = 0;
  for (std::size_t i = 0; i + 2 < c.vertices.size(); i += 3) {
    const Vec2 a = c.vertices[i].pos, b = c.vertices[i + 1].pos, d = c.vertices[i + 2].pos;
    sum += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
  }
  return sum;
}

TEST(DrawOcclusion, WhatAnOpaqueRectangleHidesIsNotDrawn) {
  const Rect panel{100, 400, 800, 1000};
  // After the swap and the shift the corners are no longer a rectangle, and one lies at x = 1000,
  // past the panel's right edge at 900.
  DrawCommand turned = upright({500, 500, 60, 60});
  std::swap(turned.vertices[1].pos, turned.vertices[5].pos);  // not upright any more
  turned.vertices[1].pos.x += 500;
  // The expected area is the quad's less its overlap with the panel. The large quad covers x 0 to
  // 500 and y 300 to 800, the panel starts at 100 and 400, so 400 * 400 goes and 90000 is left.
  struct Case {
    const char* what;
    DrawCommand quad;
    float areaLeft;
  } cases[] = {
      {"wholly under it", upright({200, 500, 110, 120}), 0},
      {"beside it", upright({950, 500, 110, 120}), 110 * 120},
      {"small, over its edge: drawn whole", upright({50, 500, 110, 120}), 110 * 120},
      {"full screen: cut round it", upright({0, 0, 1080, 1920}), 1080 * 1920 - 800 * 1000},
      {"large, over its edge: cut", upright({0, 300, 500, 500}), 500 * 500 - 400 * 400},
      {"turned, over its edge: drawn whole", turned, area(turned)},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.commands = {c.quad, upright(panel, 2)};
    const Occluder hides{panel, 1};
    hideCovered(list, {&hides, 1});
    // A fully hidden command loses its vertices but keeps its place, so the positions of later
    // commands still hold.
    ASSERT_EQ(list.commands.size(), 2u) << c.what;
    EXPECT_FLOAT_EQ(area(list.commands[0]), c.areaLeft) << c.what;
    EXPECT_EQ(list.commands[1].vertices.size(), 6u) << c.what << ": the panel itself is drawn";
  }
}

TEST(DrawOcclusion, CutPartsKeepThePictureWhereItWas) {
  // Each part's texture coordinates are those the whole quad has at its corners: no seam, no shift.
  DrawList list;
  // The quad starts at the origin, so the right texture coordinate at any point is simply x / 1000
  // and y / 2000.
  list.commands = {upright({0, 0, 1000, 2000}), upright({250, 500, 500, 1000}, 2)};
  const Occluder hides{{250, 500, 500, 1000}, 1};
  hideCovered(list, {&hides, 1});
  const auto& v = list.commands[0].vertices;
  // A hole in the middle leaves four rectangles round it, six vertices each.
  ASSERT_EQ(v.size(), 4u * 6u);
  for (const Vertex& corner : v) {
    EXPECT_FLOAT_EQ(corner.uv.x, corner.pos.x / 1000);
    EXPECT_FLOAT_EQ(corner.uv.y, corner.pos.y / 2000);
    // Half a pixel smaller than the hole on each side: the parts' corners lie on its edge, such as
    // (250, 500), and that is allowed.
    const Rect inside{250.5f, 500.5f, 499, 999};
    EXPECT_FALSE(inside.contains(corner.pos)) << "no corner inside what is hidden";
  }
}

TEST(DrawOcclusion, OnlyWhatIsDrawnBeforeTheRectangleIsHidden) {
  DrawList list;
  list.commands = {upright({200, 500, 100, 100}), upright({100, 400, 800, 1000}, 2),
                   upright({200, 500, 100, 100}, 3)};
  // The 1 is the rectangle's place in the list; command 0 comes before it and is hidden, command 2
  // has the same position but comes after.
  const Occluder hides{{100, 400, 800, 1000}, 1};
  hideCovered(list, {&hides, 1});
  EXPECT_TRUE(list.commands[0].vertices.empty());
  EXPECT_EQ(list.commands[2].vertices.size(), 6u) << "drawn over the rectangle";
}

}  // namespace
}  // namespace mervalo

#include "platform/picture/letterbox.h"

#include <gtest/gtest.h>

namespace mervalo {
namespace {

struct FitCase {
  int w, h;
  float scale;
  Vec2 offset;
};

TEST(Letterbox_Fit, CanvasScalesUniformlyAndIsCentred) {
  const FitCase cases[] = {
      {1080, 1920, 1.0f, {0, 0}},       // the canvas itself
      {540, 960, 0.5f, {0, 0}},         // the default window
      {1920, 1080, 0.5625f, {656, 0}},  // landscape: bars left and right, 607.5 wide canvas
      {1080, 2400, 1.0f, {0, 240}},     // a tall phone: bars above and below
      {2160, 3840, 2.0f, {0, 0}},       // HiDPI drawable
      {1000, 1000, 1000.0f / 1920, {218, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Letterbox box = fitCanvas(kReferenceCanvas, c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_EQ(box.offset, c.offset);
    // The canvas never spills out of the output.
    const Vec2 far = box.toOutput(kReferenceCanvas);
    EXPECT_LE(far.x, c.w + 0.01f);
    EXPECT_LE(far.y, c.h + 0.01f);
  }
}

TEST(Letterbox_Fit, EmptyOutputGivesZeroScaleAndSafeMapping) {
  for (auto [w, h] : {std::pair{0, 0}, {0, 100}, {-5, 100}}) {
    const Letterbox box = fitCanvas(kReferenceCanvas, w, h);
    EXPECT_EQ(box.scale, 0.0f);
    EXPECT_EQ(box.toCanvas({10, 10}), (Vec2{0, 0}));
  }
}

TEST(Letterbox_Mapping, OutputToCanvasRoundTrips) {
  const Letterbox box = fitCanvas(kReferenceCanvas, 1920, 1080);
  // The canvas centre sits at the output centre, its corners at the bar edges.
  EXPECT_NEAR(box.toOutput({540, 960}).x, 656 + 303.75f, 1e-3);
  EXPECT_NEAR(box.toOutput({540, 960}).y, 540, 1e-3);
  EXPECT_EQ(box.toCanvas({656, 0}), (Vec2{0, 0}));
  for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123.5f, 1777}, Vec2{-20, 2000}}) {
    const Vec2 back = box.toCanvas(box.toOutput(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
}

}  // namespace
}  // namespace mervalo

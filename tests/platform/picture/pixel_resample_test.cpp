/*
 * Checks resizing of RGBA images by looking at single pixels of the result. checker and solidImage
 * build sources whose right answer can be worked out by hand; pixelAt and near read and compare
 * the copies. Shrinking must average, enlarging must blend neighbours, and bad sizes must give an
 * empty image.
 */
#include "platform/picture/pixel_resample.h"

#include <gtest/gtest.h>

#include "../sdl/draw_helpers.h"

namespace mervalo {
namespace {

using testing::near;
using testing::pixelAt;
using testing::Rgba;
using testing::solidImage;

PixelImage checker(int w, int h, Rgba a, Rgba b) {
  PixelImage image = solidImage(w, h, a);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Pixels where x + y is even keep a, so the top-left one is a.
      if ((x + y) % 2 == 0) continue;
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = b.r, p[1] = b.g, p[2] = b.b, p[3] = b.a;
    }
  }
  return image;
}

TEST(Resample_Down, FinePatternAveragesInsteadOfAliasing) {
  // Nearest-pixel scaling would give all black or all white; every pixel of the copy must be grey.
  const PixelImage small = resample(checker(64, 64, {0, 0, 0, 255}, {255, 255, 255, 255}), 10, 10);
  // pixelAt does not check bounds, so a wrong size must stop the test here.
  ASSERT_EQ(small.width, 10);
  ASSERT_EQ(small.height, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x)
      EXPECT_TRUE(near(pixelAt(small, x, y), {128, 128, 128, 255}, 12)) << x << "," << y;
  }
}

TEST(Resample_Down, TransparentPixelsDoNotDarkenColour) {
  // Red next to transparent black: straight averaging would give dark red edges.
  const PixelImage small = resample(checker(40, 40, {255, 0, 0, 255}, {0, 0, 0, 0}), 8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const Rgba p = pixelAt(small, x, y);
      // Colour is weighted by alpha, so the clear black pixels add nothing to red. Only alpha
      // halves: a 5 by 5 block holds 12 or 13 red pixels, giving about 122 or 133.
      EXPECT_EQ(p.r, 255) << x << "," << y;
      EXPECT_NEAR(p.a, 128, 12);
    }
  }
}

TEST(Resample_Sizes, SolidStaysSolidAtAnySize) {
  const Rgba colour{10, 200, 30, 180};
  const PixelImage source = solidImage(13, 7, colour);
  for (auto [w, h] : {std::pair{13, 7}, {1, 1}, {5, 3}, {40, 21}, {120, 130}}) {
    const PixelImage out = resample(source, w, h);
    ASSERT_EQ(out.rgba.size(), static_cast<std::size_t>(w) * h * 4);
    EXPECT_EQ(pixelAt(out, 0, 0), colour);
    EXPECT_EQ(pixelAt(out, w - 1, h - 1), colour);
    EXPECT_EQ(pixelAt(out, w / 2, h / 2), colour);
  }
}

TEST(Resample_Sizes, MalformedInputOrTargetGivesEmpty) {
  // 4 by 4 pixels need 64 bytes; only 10 are there.
  PixelImage shortBuffer{4, 4, std::vector<std::uint8_t>(10)};
  const PixelImage fine = solidImage(4, 4, {1, 2, 3, 4});
  EXPECT_TRUE(resample(shortBuffer, 2, 2).rgba.empty());
  EXPECT_TRUE(resample(PixelImage{}, 2, 2).rgba.empty());
  EXPECT_TRUE(resample(fine, 0, 2).rgba.empty());
  EXPECT_TRUE(resample(fine, 2, -1).rgba.empty());
}

TEST(Resample_Up, EnlargingInterpolatesBetweenNeighbours) {
  PixelImage two = solidImage(2, 1, {0, 0, 0, 255});
  two.rgba[4] = two.rgba[5] = two.rgba[6] = 255;  // right pixel white
  const PixelImage wide = resample(two, 8, 1);
  EXPECT_EQ(pixelAt(wide, 0, 0), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(pixelAt(wide, 7, 0), (Rgba{255, 255, 255, 255}));
  for (int x = 1; x < 8; ++x) EXPECT_GE(pixelAt(wide, x, 0).r, pixelAt(wide, x - 1, 0).r);
  // The centre of pixel 4 falls at 4.5 / 4 - 0.5 = 0.625 of the way between the two source
  // centres, and 0.625 * 255 is about 159.
  EXPECT_TRUE(near(pixelAt(wide, 4, 0), {159, 159, 159, 255}, 2));
}

}  // namespace
}  // namespace mervalo

/*
 * Compares blendFill with a plain per-channel formula for every pairing of the pixels and colours
 * below. Each round fills a rectangle in a small uniform picture, then looks at every pixel inside
 * and outside it.
 */
#include "platform/picture/blend_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace mervalo {
namespace {

std::uint32_t channelOf(std::uint32_t pixel, int shift) { return pixel >> shift & 0xffu; }

// Each channel as source-over gives it, rounded: source * a + below * (255 - a), over 255.
TEST(BlendFill, EveryChannelIsSourceOverRoundedAndOnlyTheRectangleChanges) {
  const std::uint32_t below[] = {0x00000000u, 0xffffffffu, 0x80402010u, 0xff7f8081u, 0x01fe02fdu};
  const std::uint8_t colours[][4] = {{20, 15, 40, 158}, {255, 255, 255, 128}, {0, 0, 0, 255},
                                     {255, 0, 128, 1},  {7, 200, 99, 254},    {255, 255, 255, 255}};
  for (const std::uint32_t d : below) {
    for (const auto& c : colours) {
      std::vector<std::uint32_t> pixels(5 * 4, d);
      // Columns 1 to 3 and rows 1 to 2 of a 5x4 picture, which leaves an untouched border on all
      // four sides to catch writes that stray.
      blendFill({pixels.data(), 5}, 1, 1, 3, 2, c[0], c[1], c[2], c[3]);
      const std::uint32_t a = c[3];
      const std::uint32_t source[4] = {255, c[0], c[1], c[2]};  // A, R, G, B
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
          const std::uint32_t got = pixels[static_cast<std::size_t>(y * 5 + x)];
          if (x < 1 || x > 3 || y < 1 || y > 2) {
            EXPECT_EQ(got, d) << "outside at " << x << "," << y;
            continue;
          }
          for (int k = 0; k < 4; ++k) {
            const int shift = 24 - 8 * k;
            // Adding 127 makes the integer division round to nearest. White at alpha 128 over 0
            // gives (255 * 128 + 127) / 255 = 128 in each channel, alpha included.
            const std::uint32_t want = (source[k] * a + channelOf(d, shift) * (255 - a) + 127) / 255;
            EXPECT_EQ(channelOf(got, shift), want) << std::hex << "below " << d << " channel " << k;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace mervalo

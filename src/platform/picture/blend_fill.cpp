#include "platform/picture/blend_fill.h"

#include <algorithm>

namespace mervalo {
namespace {

// x / 255 rounded, for x up to 255 * 255 + 255, on two 16-bit lanes at once.
constexpr std::uint32_t divide255(std::uint32_t lanes) {
  lanes += 0x00800080u;
  return ((lanes + ((lanes >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

}  // namespace

void blendFill(PixelSpan out, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
               std::uint8_t a) {
  if (w <= 0 || h <= 0 || a == 0) return;
  if (a == 255) {
    // Nothing of what lies under shows: the colour itself, a row at a time (an advert's backdrop, a panel's middle).
    const std::uint32_t colour =
        0xff000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
    for (int row = 0; row < h; ++row)
      std::fill_n(out.pixels + static_cast<std::ptrdiff_t>(y + row) * out.pitch + x, w, colour);
    return;
  }
  const std::uint32_t keep = 255u - a;
  // The source's share of each lane: alpha and green in one word, red and blue in the other.
  const std::uint32_t sourceAg = (255u << 16 | g) * a;
  const std::uint32_t sourceRb = (static_cast<std::uint32_t>(r) << 16 | b) * a;
  for (int row = 0; row < h; ++row) {
    std::uint32_t* p = out.pixels + static_cast<std::ptrdiff_t>(y + row) * out.pitch + x;
    for (int i = 0; i < w; ++i) {
      const std::uint32_t d = p[i];
      const std::uint32_t rb = divide255((d & 0x00ff00ffu) * keep + sourceRb);
      const std::uint32_t ag = divide255(((d >> 8) & 0x00ff00ffu) * keep + sourceAg);
      p[i] = ag << 8 | rb;
    }
  }
}

}  // namespace mervalo

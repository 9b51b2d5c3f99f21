// One colour blended over a rectangle of 32-bit pixels, as the software rasterizer blends a solid quad but
// several times faster: full-screen masks under dialogs and adverts are the largest thing a frame draws.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mervalo {

struct PixelSpan {
  std::uint32_t* pixels = nullptr;  // 0xAARRGGBB words
  int pitch = 0;                    // in pixels
};

// Source-over blend of (r, g, b, a), straight alpha 0..255, into the rectangle at x, y of w x h pixels,
// which must lie inside the picture. The result's alpha is a + dst * (255 - a) / 255.
void blendFill(PixelSpan out, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
               std::uint8_t a);

}  // namespace mervalo

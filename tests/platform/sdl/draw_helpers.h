// Building draw lists and probing frames in the renderer tests.
#pragma once

#include <cstdint>
#include <ostream>

#include "engine/render/renderer.h"

namespace mervalo::testing {

// Two triangles: top-left, top-right, bottom-right, then bottom-right, bottom-left, top-left.
inline DrawCommand quad(const Rect& r, Color color, TextureId texture = 0) {
  DrawCommand c;
  c.texture = texture;
  const Vertex tl{{r.x, r.y}, color, {0, 0}}, tr{{r.x + r.w, r.y}, color, {1, 0}};
  const Vertex br{{r.x + r.w, r.y + r.h}, color, {1, 1}}, bl{{r.x, r.y + r.h}, color, {0, 1}};
  // The order matters to callers that recolour by index: 2, 3 and 4 are the bottom corners, 0, 1
  // and 5 the top ones.
  c.vertices = {tl, tr, br, br, bl, tl};
  return c;
}

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline Rgba pixelAt(const PixelImage& image, int x, int y) {
  // Four bytes a pixel, row by row: in an image 10 wide, (0, 1) starts at byte 40. x and y must
  // lie inside the image, as nothing checks them.
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

inline bool near(const Rgba& a, const Rgba& b, int tolerance = 2) {
  // The limit itself passes: with tolerance 12, 140 is near 128 and 141 is not.
  auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// GoogleTest finds this by argument type and uses it in failure messages.
inline void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A picture of one colour.
inline PixelImage solidImage(int w, int h, Rgba c) {
  PixelImage image{w, h, {}};
  image.rgba.reserve(static_cast<std::size_t>(w) * h * 4);
  for (int i = 0; i < w * h; ++i) {
    // Channels outside 0 to 255 would wrap in these casts.
    image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                         static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
  }
  return image;
}

}  // namespace mervalo::testing

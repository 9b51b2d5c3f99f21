// Comparing two frames with some tolerance, for golden-picture tests of what the game draws.
#pragma once

#include <cstddef>

#include "engine/render/renderer.h"

namespace mervalo {

struct ImageDiff {
  bool sameSize = false;
  std::size_t pixels = 0;     // in each image, when the sizes agree
  std::size_t differing = 0;  // pixels with a channel further apart than the tolerance
  int largest = 0;            // largest channel difference seen
  // True when the sizes agree and at most `fraction` of the pixels differ.
  bool within(double fraction) const { return sameSize && differing <= fraction * pixels; }
};

ImageDiff diffImages(const PixelImage& a, const PixelImage& b, int tolerance);

}  // namespace mervalo

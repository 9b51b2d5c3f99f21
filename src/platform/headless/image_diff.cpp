/*
 * Counts the pixels whose worst channel is further apart than the tolerance; images whose sizes or
 * buffer lengths disagree give zero counts.
 */
#include "platform/headless/image_diff.h"

#include <algorithm>
#include <cstdlib>

namespace mervalo {

ImageDiff diffImages(const PixelImage& a, const PixelImage& b, int tolerance) {
  ImageDiff diff;
  const std::size_t pixels = static_cast<std::size_t>(std::max(0, a.width)) * std::max(0, a.height);
  diff.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == pixels * 4 &&
                  b.rgba.size() == pixels * 4;
  if (!diff.sameSize) return diff;
  diff.pixels = pixels;
  for (std::size_t p = 0; p < pixels; ++p) {
    int worst = 0;
    // The bytes become int before the subtraction, so 3 - 250 gives -247 and not a wrapped byte.
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.rgba[p * 4 + c] - b.rgba[p * 4 + c]));
    diff.largest = std::max(diff.largest, worst);
    if (worst > tolerance) ++diff.differing;
  }
  return diff;
}

}  // namespace mervalo

// Scaling pictures once to the size they are drawn at, with a filter that stays smooth both ways.
#pragma once

#include "engine/render/renderer.h"

namespace mervalo {

// A copy of `image` at `width` x `height` (straight alpha in and out). A tent filter whose footprint grows
// with the reduction averages every source pixel on the way down and interpolates linearly on the way up.
// Colour is weighted by alpha so transparent pixels do not darken the edges. Empty when a size is not
// positive.
PixelImage resample(const PixelImage& image, int width, int height);

}  // namespace mervalo

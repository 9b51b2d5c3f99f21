/*
 * Resizes a picture in two passes, first along the rows and then along the columns, with weights
 * that taps works out once per axis. Colours are multiplied by alpha before the passes and divided
 * by it afterwards. Bad sizes or a short buffer give an empty image.
 */
#include "platform/picture/pixel_resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mervalo {
namespace {

struct Tap {
  int first = 0;               // first source index
  std::vector<float> weights;  // normalised
};

// Weights of the source samples behind each output sample along one axis.
std::vector<Tap> taps(int from, int to) {
  std::vector<Tap> out(to);
  const float ratio = static_cast<float>(from) / to;
  // At least 1, so enlarging still blends the two nearest samples.
  const float radius = std::max(1.0f, ratio);
  for (int i = 0; i < to; ++i) {
    // Pixel centres lie at half steps. Going from 4 to 2, output 0 has centre 0.5 and radius 2, so
    // s runs from -1 to 2 with weights 0.25, 0.75, 0.75 and 0.25. Sample -1 falls on index 0, and
    // dividing by the sum 2 leaves 0.5, 0.375 and 0.125.
    const float centre = (i + 0.5f) * ratio - 0.5f;
    const int lo = static_cast<int>(std::floor(centre - radius)) + 1;
    const int hi = static_cast<int>(std::ceil(centre + radius)) - 1;
    Tap& tap = out[i];
    tap.first = std::max(0, lo);
    float sum = 0;
    for (int s = lo; s <= hi; ++s) {
      const float w = std::max(0.0f, 1.0f - std::abs(s - centre) / radius);
      // Samples beyond an edge add their weight to the edge pixel, so borders do not fade.
      const int clamped = std::clamp(s, 0, from - 1);
      const std::size_t at = static_cast<std::size_t>(clamped - tap.first);
      if (tap.weights.size() <= at) tap.weights.resize(at + 1, 0.0f);
      tap.weights[at] += w;
      sum += w;
    }
    if (sum > 0) {
      for (float& w : tap.weights) w /= sum;
    }
  }
  return out;
}

}  // namespace

PixelImage resample(const PixelImage& image, int width, int height) {
  PixelImage out;
  const std::size_t srcPixels =
      static_cast<std::size_t>(std::max(0, image.width)) * std::max(0, image.height);
  if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < srcPixels * 4) {
    return out;
  }
  out.width = width;
  out.height = height;
  if (width == image.width && height == image.height) {
    // Copies just the pixels the size calls for; extra bytes in the source are left out.
    out.rgba.assign(image.rgba.begin(), image.rgba.begin() + srcPixels * 4);
    return out;
  }

  // Premultiplied floats, then columns, then rows.
  std::vector<float> src(srcPixels * 4);
  for (std::size_t p = 0; p < srcPixels; ++p) {
    const float a = image.rgba[p * 4 + 3] / 255.0f;
    for (int c = 0; c < 3; ++c) src[p * 4 + c] = image.rgba[p * 4 + c] / 255.0f * a;
    src[p * 4 + 3] = a;
  }

  const auto across = taps(image.width, width);
  // Already has the new width but still the old height.
  std::vector<float> wide(static_cast<std::size_t>(width) * image.height * 4, 0.0f);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < width; ++x) {
      float* dst = &wide[(static_cast<std::size_t>(y) * width + x) * 4];
      const Tap& tap = across[x];
      for (std::size_t k = 0; k < tap.weights.size(); ++k) {
        const float* s = &src[(static_cast<std::size_t>(y) * image.width + tap.first + k) * 4];
        for (int c = 0; c < 4; ++c) dst[c] += s[c] * tap.weights[k];
      }
    }
  }

  const auto down = taps(image.height, height);
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const Tap& tap = down[y];
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < tap.weights.size(); ++k) {
        const float* s = &wide[((tap.first + k) * width + x) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += s[c] * tap.weights[k];
      }
      std::uint8_t* dst = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const float a = std::clamp(acc[3], 0.0f, 1.0f);
      for (int c = 0; c < 3; ++c) {
        // Undoes the premultiplication; a fully transparent pixel becomes black instead of
        // dividing by zero.
        const float straight = a > 0 ? acc[c] / a : 0.0f;
        dst[c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
      }
      dst[3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  return out;
}

}  // namespace mervalo

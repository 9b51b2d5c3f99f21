/*
 * Scales a picture in two passes, across and then down, using weight lists worked out once for
 * each axis. Output rows are made from top to bottom: each first brings in the source rows it
 * still lacks, premultiplied and already resampled across, then mixes them by its own column
 * weights. The brought-in rows live in a ring of slots that is reused as the work moves down, so
 * the order of the output rows matters.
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
  const float radius = std::max(1.0f, ratio);
  for (int i = 0; i < to; ++i) {
    // Pixel centres lie at half units, hence the shift there and back: going from 4 samples to 2,
    // output 0 lands at 0.5 * 2 - 0.5 = 0.5, midway between sources 0 and 1.
    const float centre = (i + 0.5f) * ratio - 0.5f;
    // Takes the whole positions strictly inside the tent; for that output 0, with radius 2, they
    // are -1 to 2.
    const int lo = static_cast<int>(std::floor(centre - radius)) + 1;
    const int hi = static_cast<int>(std::ceil(centre + radius)) - 1;
    Tap& tap = out[i];
    tap.first = std::max(0, lo);
    float sum = 0;
    for (int s = lo; s <= hi; ++s) {
      const float w = std::max(0.0f, 1.0f - std::abs(s - centre) / radius);
      // Positions past an end give their weight to the edge sample. In the same example -1 folds
      // onto 0, making 1.0, 0.75 and 0.25, which the sum of 2 turns into 0.5, 0.375 and 0.125.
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
  // The plain copy also keeps the colour of fully transparent pixels, which the premultiplied path
  // below would turn to black.
  if (width == image.width && height == image.height) {
    out.rgba.assign(image.rgba.begin(), image.rgba.begin() + srcPixels * 4);
    return out;
  }

  // Columns, then rows, in premultiplied floats. Only the source rows the current output row reads are kept,
  // resampled across, in a window that slides down the picture: a full-screen picture at float precision
  // would be 32 MB at once, and on a page that memory stays with the heap.
  const auto across = taps(image.width, width);
  const auto down = taps(image.height, height);
  // A row's slot is its number modulo windowRows, so with room for the longest tap the consecutive
  // rows of one tap never share a slot.
  std::size_t windowRows = 1;
  for (const Tap& tap : down) windowRows = std::max(windowRows, tap.weights.size());
  std::vector<float> window(windowRows * width * 4);
  std::vector<float> src(static_cast<std::size_t>(image.width) * 4);
  int nextRow = 0;  // the first source row not resampled across yet
  const auto rowAcross = [&](int y) -> float* { return &window[(y % windowRows) * width * 4]; };
  const auto resampleRow = [&](int y) {
    const std::uint8_t* bytes = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
    for (int x = 0; x < image.width; ++x) {
      const float a = bytes[x * 4 + 3] / 255.0f;
      for (int c = 0; c < 3; ++c) src[x * 4 + c] = bytes[x * 4 + c] / 255.0f * a;
      src[x * 4 + 3] = a;
    }
    float* row = rowAcross(y);
    // The slot may still hold an older row, and the taps below add to what is there.
    std::fill(row, row + static_cast<std::size_t>(width) * 4, 0.0f);
    for (int x = 0; x < width; ++x) {
      float* dst = &row[static_cast<std::size_t>(x) * 4];
      const Tap& tap = across[x];
      for (std::size_t k = 0; k < tap.weights.size(); ++k) {
        const float* s = &src[(tap.first + k) * 4];
        for (int c = 0; c < 4; ++c) dst[c] += s[c] * tap.weights[k];
      }
    }
  };

  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const Tap& tap = down[y];
    const int lastRow = tap.first + static_cast<int>(tap.weights.size()) - 1;
    // tap.first never goes down from one output row to the next, so slots of rows above it are
    // free to be overwritten.
    nextRow = std::max(nextRow, tap.first);
    for (; nextRow <= lastRow; ++nextRow) resampleRow(nextRow);
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < tap.weights.size(); ++k) {
        const float* s = &rowAcross(tap.first + static_cast<int>(k))[static_cast<std::size_t>(x) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += s[c] * tap.weights[k];
      }
      std::uint8_t* dst = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const float a = std::clamp(acc[3], 0.0f, 1.0f);
      for (int c = 0; c < 3; ++c) {
        // Undoes the premultiplication; a fully transparent result becomes black instead of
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

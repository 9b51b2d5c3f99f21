#include "game/board/layout_rules.h"

#include <array>

namespace mervalo {

std::string LayoutViolation::message() const {
  std::string text = slot >= 0 ? "slot " + std::to_string(slot) + ": " : std::string();
  return text + rule + ": " + detail;
}

bool insideBoardArea(const LevelInfoDataItem& slot) {
  // Doubled to keep odd sizes exact: x - w/2 >= min  <=>  2x - w >= 2 min.
  const long long x2 = 2LL * slot.x;
  const long long y2 = 2LL * slot.y;
  return x2 - slot.width >= 2LL * kBoardMinX && x2 + slot.width <= 2LL * kBoardMaxX &&
         y2 - slot.height >= 2LL * kBoardMinY && y2 + slot.height <= 2LL * kBoardMaxY;
}

std::vector<LayoutViolation> checkLayoutRules(const LevelInfoRoot& level) {
  std::vector<LayoutViolation> found;
  const int n = static_cast<int>(level.data.size());
  if (n == 0 || n % 3 != 0) {
    found.push_back({"tile-count", -1, std::to_string(n) + " tiles is not a positive multiple of 3"});
  }
  if (level.TypeCount < 1 || level.TypeCount > kMaxPictures || level.TypeCount > n / 3) {
    found.push_back({"picture-count", -1,
                     "ColorType " + std::to_string(level.TypeCount) + " is outside 1.." +
                         std::to_string(kMaxPictures) + " or above " + std::to_string(n / 3) +
                         " (tiles / 3)"});
  }
  std::array<int, kMaxLayers> perLayer{};
  for (int k = 0; k < n; ++k) {
    const auto& s = level.data[k];
    if (s.zOrder < 0 || s.zOrder >= kMaxLayers) {
      found.push_back({"layer-range", k, "layer " + std::to_string(s.zOrder) + " is outside 0..3"});
    } else {
      ++perLayer[s.zOrder];
    }
    if (s.width <= 0 || s.height <= 0) {
      found.push_back({"tile-size", k, std::to_string(s.width) + " x " + std::to_string(s.height)});
    } else if (!insideBoardArea(s)) {
      found.push_back({"board-area", k,
                       "tile at " + std::to_string(s.x) + ", " + std::to_string(s.y) + " size " +
                           std::to_string(s.width) + " x " + std::to_string(s.height) +
                           " leaves the board area"});
    }
  }
  for (int layer = 1; layer < kMaxLayers; ++layer) {
    if (perLayer[layer] > 0 && perLayer[layer - 1] == 0) {
      found.push_back({"layer-gap", -1,
                       "layer " + std::to_string(layer) + " is used but layer " + std::to_string(layer - 1) +
                           " is empty"});
    }
  }
  for (int layer = 0; layer < kMaxLayers; ++layer) {
    if (perLayer[layer] > kMaxSlotsPerLayer) {
      found.push_back(
          {"layer-size", -1,
           "layer " + std::to_string(layer) + " has " + std::to_string(perLayer[layer]) + " tiles"});
    }
  }
  return found;
}

}  // namespace mervalo

// One level layout as loaded from its file: the tile slots and how many pictures the level deals.
#pragma once

#include <cstdint>
#include <vector>

namespace mervalo {

// Levels 1 to 300 ship; a level index runs 0..299.
inline constexpr int kLevelCount = 300;
// A layout's layers 0..3 (0 on top), each of at most 100 slots.
inline constexpr int kLayerCount = 4;
inline constexpr int kSlotsPerLayer = 100;

struct LevelInfoDataItem {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t x = 0;       // rounded down
  std::int32_t y = 0;       // rounded down
  std::int32_t zOrder = 0;  // layer 0..3, 0 on top
  std::int32_t color = 0;   // picture dealt by the latest build
};

struct LevelInfoRoot {
  std::vector<LevelInfoDataItem> data;
  std::int32_t TypeCount = 0;
};

}  // namespace mervalo

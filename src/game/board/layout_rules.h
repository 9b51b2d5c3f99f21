// What the board needs of a level layout: whole triples, a dealable picture count, layers 0..3 used from
// the top without gaps, at most 100 slots a layer, and every tile inside the board area.
#pragma once

#include <string>
#include <vector>

#include "game/data/level_info.h"

namespace mervalo {

inline constexpr int kMaxLayers = kLayerCount;
inline constexpr int kMaxSlotsPerLayer = kSlotsPerLayer;
inline constexpr int kMaxPictures = 17;

// The board area in layout units, for the whole tile rectangle (a slot's x, y is the tile centre).
inline constexpr int kBoardMinX = 320;
inline constexpr int kBoardMaxX = 1380;
inline constexpr int kBoardMinY = 170;
inline constexpr int kBoardMaxY = 1300;

struct LayoutViolation {
  std::string rule;  // "tile-count", "picture-count", "layer-range", "layer-gap", "layer-size", "tile-size",
                     // "board-area"
  int slot = -1;     // index into LevelInfoRoot::data, or -1 for the level as a whole
  std::string detail;

  std::string message() const;  // "slot 17: board-area: ..."
};

bool insideBoardArea(const LevelInfoDataItem& slot);

// Every broken rule; empty when the layout is playable as designed.
std::vector<LayoutViolation> checkLayoutRules(const LevelInfoRoot& level);

}  // namespace mervalo

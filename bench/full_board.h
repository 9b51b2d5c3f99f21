// The fullest board there can be: four layers of 99 tiles, each layer offset by half a tile.
#pragma once

#include "game/data/level_info.h"

namespace mervalo {

inline LevelInfoRoot fullBoard() {
  LevelInfoRoot root;
  root.TypeCount = 17;
  for (int layer = 0; layer < 4; ++layer)
    for (int k = 0; k < 99; ++k)
      root.data.push_back({100, 100, 400 + (k % 10) * 100 + (layer % 2) * 50,
                           200 + (k / 10) * 100 + (layer / 2) * 50, layer, 0});
  return root;
}

}  // namespace mervalo

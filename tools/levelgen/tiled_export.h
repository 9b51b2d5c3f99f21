// Writes a layout the way the tile-map editor exports an object layer, plus the root "ColorType".
#pragma once

#include <string>

#include "game/data/level_info.h"

namespace mervalo::levelgen {

struct ExportStyle {
  bool valueAsString = false;     // "value":"2" with "type":"string", as some hand-edited maps have it
  bool halfOffsetLayer1 = false;  // layer 1 written at x + 0.5, as a drag without snapping leaves it
};

std::string tiledJson(const LevelInfoRoot& layout, int level, const ExportStyle& style);

}  // namespace mervalo::levelgen

// Where a layout slot sits on the board and when two tiles overlap, in the board's local units (y up).
#pragma once

#include "engine/core/geometry.h"

namespace mervalo {

// A slot's x, y give the tile centre at (850 - x, 850 - y): larger x is further left, larger y lower.
inline Vec2 slotLocalPosition(int x, int y) { return {850.0f - x, 850.0f - y}; }

// Centre and size of each rectangle; edges are truncated to whole units first and only a strict overlap
// counts, so tiles that merely touch do not cover each other.
bool rectBoundsColli(Vec2 pos1, Vec2 size1, Vec2 pos2, Vec2 size2);

}  // namespace mervalo

// Where a layout slot sits on the board and when two tiles overlap, in the board's local units (y up).
#pragma once

#include "engine/core/geometry.h"

namespace mervalo {

// A slot's x, y give the tile centre at (850 - x, 850 - y): larger x is further left, larger y lower.
inline Vec2 slotLocalPosition(int x, int y) { return {850.0f - x, 850.0f - y}; }

// The panel the heap lies on, in the board's local units: its size, its centre and the width of its rim.
inline constexpr float kPanelWidth = 1060, kPanelHeight = 1180, kPanelRim = 64;
inline constexpr float kPanelCentreY = 115;

// The panel's inside, clear of the rim, in layout units (slotLocalPosition turned round): a shipped level's
// whole heap lies there.
struct LayoutArea {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
};
inline constexpr LayoutArea kPanelInside{
    850 - static_cast<int>(kPanelWidth / 2 - kPanelRim), 850 + static_cast<int>(kPanelWidth / 2 - kPanelRim),
    850 - static_cast<int>(kPanelCentreY + kPanelHeight / 2 - kPanelRim),
    850 - static_cast<int>(kPanelCentreY - kPanelHeight / 2 + kPanelRim)};

// Centre and size of each rectangle; edges are truncated to whole units first and only a strict overlap
// counts, so tiles that merely touch do not cover each other.
bool rectBoundsColli(Vec2 pos1, Vec2 size1, Vec2 pos2, Vec2 size2);

}  // namespace mervalo

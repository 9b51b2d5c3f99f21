// Rectangle layout of a node, in the parent's local space.
//
// Conventions:
// - Local space is y UP, in canvas units, with its origin at the node's pivot.
// - anchorMin/anchorMax are fractions (0..1) of the parent's rectangle, (0,0) its bottom-left corner.
// - The node's size is (anchorMax - anchorMin) * parentSize + sizeDelta.
// - anchoredPosition is the pivot's offset from the anchor reference point (the anchors' rectangle
//   interpolated by the pivot).
// - The local position (Node::localPosition) is the pivot's offset from the parent's pivot. With both anchors
//   and the pivot at (0.5, 0.5) in a parent whose pivot is centred, it is the offset of the node's centre
//   from the parent's centre, y up: a tile at (850 - x, 850 - y), a tray slot at (-360, -557).
// - rotation is in degrees about the axis facing the viewer; positive turns counter-clockwise on screen.
// - The root "Canvas" maps to canvas units (1080x1920, origin top-left, y DOWN); Node::worldRect() gives
//   rectangles in those units (rotation ignored there, applied when drawing).
#pragma once

#include "engine/core/geometry.h"

namespace mervalo {

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};
  Vec2 localScale{1, 1};
  float rotation = 0;  // degrees, counter-clockwise

  // Anchors 0..1 with zero offsets: fills the parent.
  void stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
};

}  // namespace mervalo

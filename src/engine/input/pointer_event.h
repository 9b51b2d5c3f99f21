// One pointer (finger or mouse) event as components see it. Positions are canvas units (1080x1920, origin
// top-left, y down).
#pragma once

#include "engine/core/geometry.h"

namespace mervalo {

struct PointerEvent {
  Vec2 position;       // where the pointer is now
  Vec2 delta;          // movement since the previous event of this press
  Vec2 pressPosition;  // where the press began
  bool dragging = false;
};

// Which pointer events a component wants. The press target of a pointer-down is the nearest node (the hit
// node or an ancestor) with a component that handles presses; the drag target the nearest with one that
// handles drags. Every such component on that node gets the events.
enum PointerHandlers : unsigned {
  kNoPointerHandlers = 0,
  kHandlesPress = 1,  // onPointerDown / onPointerUp / onPointerClick
  kHandlesDrag = 2,   // onBeginDrag / onDrag / onEndDrag
};

// Movement in canvas units before a press turns into a drag.
inline constexpr float kDragThreshold = 10.0f;

}  // namespace mervalo

/*
 * Scrolls by moving the content node. The position is worked out afresh from the two world
 * rectangles, so only the drag flag is stored. A drag is turned into a normalized value and goes
 * through setNormalizedPosition(), which clamps, moves and notifies.
 */
#include "engine/scene/scroll_rect.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace mervalo {

Node& ScrollRect::view() const { return viewport ? *viewport : node(); }

float ScrollRect::range() const {
  if (!content) return 0;
  return content->worldRect().w - view().worldRect().w;
}

float ScrollRect::normalizedPosition() const {
  const float r = range();
  // Content no wider than the view has nowhere to scroll and reads as 0.
  if (r <= 0) return 0;
  const float offset = view().worldRect().x - content->worldRect().x;
  return std::clamp(offset / r, 0.0f, 1.0f);
}

void ScrollRect::setNormalizedPosition(float value) {
  if (!content) return;
  const float r = range();
  const float target = r > 0 ? std::clamp(value, 0.0f, 1.0f) * r : 0;
  // With the view at x 0, a range of 200 and value 0.25, the content's left edge goes to -50.
  const float shift = (view().worldRect().x - target) - content->worldRect().x;  // canvas units
  if (shift == 0) return;
  // Canvas units to the content's local units (the parent's scale).
  float scale = 1;
  if (Node* parent = content->parent()) {
    const float w = parent->size().x;
    if (w > 0 && parent->worldRect().w > 0) scale = parent->worldRect().w / w;
  }
  Vec2 p = content->localPosition();
  p.x += shift / scale;
  content->setLocalPosition(p);
  onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::onBeginDrag(const PointerEvent& event) {
  dragging_ = true;
  onBeginDragEvent.invoke(event);
}

void ScrollRect::onDrag(const PointerEvent& event) {
  const float r = range();
  if (content && r > 0) {
    const float offset = view().worldRect().x - content->worldRect().x;
    // Dragging right lowers the offset, so the content follows the pointer.
    setNormalizedPosition((offset - event.delta.x) / r);
  }
  onDragEvent.invoke(event);
}

void ScrollRect::onEndDrag(const PointerEvent& event) {
  dragging_ = false;
  onEndDragEvent.invoke(event);
}

}  // namespace mervalo

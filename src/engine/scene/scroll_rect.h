// Horizontal scroll view: dragging moves `content` inside the viewport (this node unless set), clamped to
// its bounds, no inertia. normalizedPosition is 0 with the content's left edge at the viewport's left and 1
// with its right edge at the viewport's right.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace mervalo {

class Node;

class ScrollRect : public Cloneable<ScrollRect> {
 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect& other)
      : Cloneable<ScrollRect>(other), content(other.content), viewport(other.viewport) {}

  Node* content = nullptr;
  Node* viewport = nullptr;

  float normalizedPosition() const;
  void setNormalizedPosition(float value);  // clamped to 0..1
  bool dragging() const { return dragging_; }

  Event<const PointerEvent&> onBeginDragEvent;
  Event<const PointerEvent&> onDragEvent;
  Event<const PointerEvent&> onEndDragEvent;
  Event<float> onValueChanged;

  unsigned pointerHandlers() const override { return kHandlesDrag; }
  void onBeginDrag(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onEndDrag(const PointerEvent& event) override;

 private:
  Node& view() const;
  float range() const;  // scrollable width in canvas units
  bool dragging_ = false;
};

}  // namespace mervalo

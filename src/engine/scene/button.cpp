/*
 * Turns pointer hooks into press, release and click callbacks. pressed_ ties each onRelease to an
 * earlier onPress, even if the button stopped being interactable in between.
 */
#include "engine/scene/button.h"

#include "engine/scene/canvas_group.h"
#include "engine/scene/node.h"

namespace mervalo {

bool Button::isInteractable() const {
  if (!interactable) return false;
  for (const Node* n = &node(); n; n = n->parent()) {
    // A disabled group is passed over and the walk goes on upwards.
    if (auto* group = n->getComponent<CanvasGroup>(); group && group->enabled() && !group->interactable)
      return false;
  }
  return true;
}

void Button::onPointerDown(const PointerEvent&) {
  if (!isInteractable()) return;
  pressed_ = true;
  onPress.invoke();
}

void Button::onPointerUp(const PointerEvent&) {
  if (!pressed_) return;
  // Cleared before the listeners run, so one that disables the button cannot fire onRelease again.
  pressed_ = false;
  onRelease.invoke();
}

void Button::onDisable() {
  if (!pressed_) return;
  pressed_ = false;
  onRelease.invoke();
}

void Button::onPointerClick(const PointerEvent&) {
  if (isInteractable()) onClick.invoke();
}

}  // namespace mervalo

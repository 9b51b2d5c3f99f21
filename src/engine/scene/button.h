// A clickable node: onClick fires on a pointer-up over the button after a pointer-down on it, when the
// button and every CanvasGroup above it are interactable. onPress/onRelease serve press feedback.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace mervalo {

class Button : public Cloneable<Button> {
 public:
  Button() = default;
  // Listeners are not copied into clones: they usually capture the original's owner.
  Button(const Button& other) : Cloneable<Button>(other), interactable(other.interactable) {}

  bool interactable = true;
  Event<> onClick;
  Event<> onPress;
  Event<> onRelease;

  // Interactable here and in every CanvasGroup above.
  bool isInteractable() const;

  unsigned pointerHandlers() const override { return kHandlesPress; }
  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerClick(const PointerEvent& event) override;
  // A button hidden while held gets no pointer-up: release it here so press feedback does not stick.
  void onDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace mervalo

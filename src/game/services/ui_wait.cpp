#include "game/services/ui_wait.h"

#include <cmath>

#include "engine/scene/node.h"

namespace mervalo {

void UIWait::open() {
  isOpen = true;
  node().setActive(true);
  node().setAsLastSibling();  // over any dialog that asked for the video
  if (loading) loading->setRotation(0);
}

void UIWait::close() {
  isOpen = false;
  node().setActive(false);
}

void UIWait::update(float dt) {
  if (!isOpen || !loading) return;
  // Negative turns clockwise; kept within one turn so a long wait loses no precision.
  loading->setRotation(std::fmod(loading->rotation() - kDegreesPerSecond * dt, 360.0f));
}

}  // namespace mervalo

// Group settings for a subtree: alpha multiplies into everything below; blocksRaycasts off lets pointer hits
// pass through the subtree; interactable off disables the buttons below.
#pragma once

#include "engine/scene/component.h"

namespace mervalo {

class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

}  // namespace mervalo

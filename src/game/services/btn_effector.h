// Press feedback of a button: it grows a little while held and plays the click sound. Sits beside the
// Button on the same node. The view kit adds one to every button of every screen, so it finds the scene's
// sound player at each press rather than carrying one through every builder.
#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace mervalo {

class BtnEffector : public Cloneable<BtnEffector> {
 public:
  BtnEffector() = default;
  // A clone binds to its own node's button, not the original's.
  BtnEffector(const BtnEffector& other) : Cloneable<BtnEffector>(other), bonus(other.bonus) {}

  float bonus = 0.1f;  // added to each scale axis while pressed

  void onEnable() override;
  void press();
  void release();

 private:
  void bind();
  Vec2 scale{1, 1};
  bool bound_ = false;
};

}  // namespace mervalo

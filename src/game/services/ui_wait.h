// The spinner overlay shown while the host activity loads a rewarded video. It covers the screen so the
// player cannot start a second request meanwhile.
#pragma once

#include "engine/scene/component.h"

namespace mervalo {

class UIWait : public Component {
 public:
  // Clockwise on screen, by game time, so the speed does not depend on the frame rate.
  static constexpr float kDegreesPerSecond = 60;

  Node* loading = nullptr;  // the spinner image

  void open();
  void close();
  bool opened() const { return isOpen; }
  void update(float dt) override;

 private:
  bool isOpen = false;
};

}  // namespace mervalo

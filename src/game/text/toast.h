// What a screen may ask of the toast panel without knowing it: the panel lives with the menus, and the
// features beside them reach it through this, wired by the root.
#pragma once

#include "game/text/tips_texts.h"

namespace mervalo {

class Toast {
 public:
  virtual void show(TipsMessage type) = 0;

 protected:
  ~Toast() = default;
};

}  // namespace mervalo

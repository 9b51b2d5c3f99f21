// The confetti of a won level: six emitters, one per confetti picture, under `_caidai`.
#pragma once

#include "engine/scene/component.h"

namespace mervalo {

class ParticleManager : public Component {
 public:
  static constexpr int kPiecesPerPicture = 24;

  Node* _caidai = nullptr;

  // One burst from the top of the screen, drawn over the dialogs.
  void play();
  // Removes the pieces still in flight.
  void clear();
};

}  // namespace mervalo

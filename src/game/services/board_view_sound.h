// The board's sound effects, through the one sound player.
#pragma once

#include <string>

#include "game/services/sound_manager.h"

namespace mervalo {

inline void playSound(const std::string& name) {
  if (auto* s = SoundManager::Instance()) s->PlaySound(name);
}

}  // namespace mervalo

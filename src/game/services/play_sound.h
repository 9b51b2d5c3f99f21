// Sound effects through the one sound player.
#pragma once

#include "game/services/sound_manager.h"

namespace mervalo {

inline void playSound(Sound sound) { SoundManager::Instance()->PlaySound(sound); }

}  // namespace mervalo

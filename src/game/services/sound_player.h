// What a screen plays its sounds through: the effects and the settings' switch. The sound manager on the
// root plays them; the root hands it to what sounds, so nothing looks a player up.
#pragma once

namespace mervalo {

// The five effects, by their clip names.
enum class Sound { btn_select, GameWin, Prop, RemoveCell, Star };

class SoundPlayer {
 public:
  // Silent while the player's switch is off.
  virtual void playSound(Sound type) = 0;
  // The settings menus' switch: stores the choice, and the music follows it at once.
  virtual void setSound(bool on) = 0;

 protected:
  ~SoundPlayer() = default;
};

}  // namespace mervalo

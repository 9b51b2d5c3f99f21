// The sound player: the background music and five effects on four sources, silenced by the player's sound
// switch (Public.isSound, stored under "isSound" as "True" or "False"). It sits on the root's
// "SoundManager" node and lives as long as the scene.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/services/audio_out.h"
#include "game/services/sound_player.h"

namespace mervalo {

class Public;
class Scene;

class SoundManager : public Component, public SoundPlayer {
 public:
  explicit SoundManager(Public& pub, AudioOut* audio = nullptr) : pub_(pub), audio_(audio) {}
  SoundManager(const SoundManager&) = delete;

  // Clips; 0 is unassigned (music plays only when bgm is assigned).
  ClipId bgm = 0;
  ClipId btn_select = 0;
  ClipId GameWin = 0;
  ClipId Prop = 0;
  ClipId RemoveCell = 0;
  ClipId Star = 0;
  // Sources, as AudioOut source numbers.
  int source_BGM = 0;
  int source_Sound = 1;
  int source_Sound1 = 2;
  int source_Sound2 = 3;

  // Loads the six clips from the assets' sound folder. The game does so during loading, after the loading
  // screen's first frame; once started, the stored switch is read then and the music follows it.
  void loadClips();

  void start() override;

  void playBGM();
  void stopBGM();
  void playSound(Sound type) override;
  void setSound(bool on) override;

 private:
  void followSwitch();

  Public& pub_;
  AudioOut* audio_;
  bool started_ = false;
  bool clipsLoaded_ = false;
};

// The player on the scene's "SoundManager" node, looked up at each use (it goes with the scene); null
// when the scene has none.
SoundPlayer* soundPlayerOf(const Scene& scene);

}  // namespace mervalo

#include "game/services/sound_manager.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/public.h"

namespace mervalo {

void SoundManager::loadClips() {
  if (audio_) {
    bgm = audio_->loadClip("sound/music.ogg");
    btn_select = audio_->loadClip("sound/click.ogg");
    GameWin = audio_->loadClip("sound/win.ogg");
    Prop = audio_->loadClip("sound/prop.ogg");
    RemoveCell = audio_->loadClip("sound/remove.ogg");
    Star = audio_->loadClip("sound/star.ogg");
  }
  clipsLoaded_ = true;
  // Loaded after the player started: the switch is read now, and the music it asks for begins.
  if (started_) followSwitch();
}

void SoundManager::start() {
  started_ = true;
  // The switch is read with the clips, during loading: a first start stores it, and the loading screen's
  // first frame would otherwise wait for the store to be opened for writing.
  if (clipsLoaded_) followSwitch();
}

void SoundManager::followSwitch() {
  if (pub_.record().loadSound())
    playBGM();
  else
    stopBGM();
}

SoundPlayer* soundPlayerOf(const Scene& scene) {
  const Node* holder = scene.root().find("SoundManager");
  return holder ? holder->getComponent<SoundManager>() : nullptr;
}

void SoundManager::playBGM() {
  if (audio_ && bgm != 0) audio_->play(source_BGM, bgm, true);
}

void SoundManager::stopBGM() {
  if (audio_) audio_->stop(source_BGM);
}

void SoundManager::playSound(Sound type) {
  if (!pub_.isSound || !audio_) return;
  ClipId clip = 0;
  int source = source_Sound;
  switch (type) {
    case Sound::btn_select:
      clip = btn_select;
      break;
    case Sound::GameWin:
      clip = GameWin;
      break;
    case Sound::Prop:
      clip = Prop;
      break;
    case Sound::RemoveCell:
      clip = RemoveCell, source = source_Sound1;
      break;
    case Sound::Star:
      clip = Star, source = source_Sound2;
      break;
  }
  if (clip != 0) audio_->play(source, clip, false);
}

void SoundManager::setSound(bool on) {
  pub_.record().setSound(on);
  // Music follows the switch at once rather than waiting for the next start.
  if (!on)
    stopBGM();
  else if (!audio_ || !audio_->isPlaying(source_BGM))
    playBGM();
}

}  // namespace mervalo

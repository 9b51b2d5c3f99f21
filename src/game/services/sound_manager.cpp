#include "game/services/sound_manager.h"

#include "engine/services/prefs_store.h"
#include "game/data/public.h"

namespace mervalo {
namespace {

SoundManager* registered = nullptr;

constexpr const char* kSoundKey = "isSound";

}  // namespace

SoundManager* SoundManager::Instance() {
  if (registered) return registered;
  static SoundManager standIn;  // no audio: plays nothing
  return &standIn;
}

SoundManager::~SoundManager() { unregister(); }

void SoundManager::unregister() {
  if (registered == this) registered = nullptr;
}

void SoundManager::onDestroy() { unregister(); }

void SoundManager::loadClips() {
  if (!audio_) return;
  bgm = audio_->loadClip("sound/music.ogg");
  btn_select = audio_->loadClip("sound/click.ogg");
  GameWin = audio_->loadClip("sound/win.ogg");
  Prop = audio_->loadClip("sound/prop.ogg");
  RemoveCell = audio_->loadClip("sound/remove.ogg");
  Star = audio_->loadClip("sound/star.ogg");
}

void SoundManager::start() {
  registered = this;
  Public& pub = Public::Instance();
  PrefsStore& prefs = pub.prefs();
  if (prefs.hasKey(kSoundKey)) {
    pub.isSound = prefs.getString(kSoundKey) == "True";
    if (!pub.isSound) {
      StopBGM();
      return;
    }
  } else {
    pub.isSound = true;
    prefs.setString(kSoundKey, "True");
  }
  PlayBGM();
}

void SoundManager::PlayBGM() {
  if (audio_ && bgm != 0) audio_->play(source_BGM, bgm, true);
}

void SoundManager::StopBGM() {
  if (audio_) audio_->stop(source_BGM);
}

void SoundManager::PlaySound(const std::string& type) {
  if (type.empty() || !Public::Instance().isSound || !audio_) return;
  ClipId clip = 0;
  int source = 0;
  if (type == "btn_select") {
    clip = btn_select, source = source_Sound;
  } else if (type == "GameWin") {
    clip = GameWin, source = source_Sound;
  } else if (type == "Prop") {
    clip = Prop, source = source_Sound;
  } else if (type == "RemoveCell") {
    clip = RemoveCell, source = source_Sound1;
  } else if (type == "Star") {
    clip = Star, source = source_Sound2;
  } else {
    return;
  }
  if (clip != 0) audio_->play(source, clip, false);
}

void SoundManager::setSound(bool on) {
  Public& pub = Public::Instance();
  pub.isSound = on;
  pub.prefs().setString(kSoundKey, on ? "True" : "False");
  // Music follows the switch at once rather than waiting for the next start.
  if (!on)
    StopBGM();
  else if (!audio_ || !audio_->isPlaying(source_BGM))
    PlayBGM();
}

}  // namespace mervalo

// Sound through an SDL audio device and a small mixer of our own: every source plays one clip at a time,
// and a new play on a source cuts what it played. A short clip is decoded whole when loaded; a long one (the
// music) stays compressed and is decoded as it plays (decoded, a minute of music is 11 MB). The mixer
// libraries would bring a dozen codec libraries whose mapping alone costs more memory than all our sounds.
// Without an audio device it logs once and stays silent; the game never fails for want of sound.
#pragma once

#include <SDL_audio.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/audio_out.h"
#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"
#include "platform/sdl/source_mixer.h"

namespace mervalo {

class SdlAudio final : public AudioOut {
 public:
  static constexpr int kMostSources = SourceMixer::kSources;
  // Clips with more compressed bytes than this are decoded as they play.
  static constexpr std::size_t kStreamedBytes = 128 * 1024;

  // When the device opens: at once, or with the first clip loaded (the game loads its clips after the
  // loading screen's first frame, which then does not wait for the audio system and its thread).
  enum class Open { Now, AtFirstClip };
  SdlAudio(const ResourceSource& assets, LogSink& log, Open when = Open::Now);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool isOpen() const { return device_ != 0; }

  // OGG Vorbis or WAV; the same path gives the same clip. 0 when it cannot be read or audio is off.
  ClipId loadClip(std::string_view path) override;
  // Sources outside 0..kMostSources-1 are ignored; clip 0 just stops the source.
  void play(int source, ClipId clip, bool loop) override;
  void stop(int source) override;
  bool isPlaying(int source) const override;

 private:
  void open();
  static void fill(void* self, Uint8* out, int bytes);

  const ResourceSource& assets_;
  LogSink& log_;
  bool tried_ = false;  // whether the device was asked for
  SDL_AudioDeviceID device_ = 0;
  std::vector<std::shared_ptr<const SoundClip>> clips_;  // ClipId n is clips_[n - 1]
  std::unordered_map<std::string, ClipId> byPath_;
  SourceMixer mixer_;  // shared with the audio thread: only with the device locked
};

}  // namespace mervalo

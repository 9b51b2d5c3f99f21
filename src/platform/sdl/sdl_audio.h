// Sound through SDL2_mixer. Every source is one mixer channel playing a whole decoded clip, music included
// (source 0 by habit, looping): one rule for all sources, and a new play on a source cuts what it played.
// Without an audio device it logs once and stays silent; the game never fails for want of sound.
// One instance at a time: the mixer is process-wide.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/audio_out.h"
#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"

struct Mix_Chunk;

namespace mervalo {

class SdlAudio final : public AudioOut {
 public:
  static constexpr int kMostSources = 64;

  SdlAudio(const ResourceSource& assets, LogSink& log, int sources = 8);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool isOpen() const { return open_; }

  // OGG or WAV; the same path gives the same clip. 0 when it cannot be read or audio is off.
  ClipId loadClip(std::string_view path) override;
  // Sources outside 0..kMostSources-1 are ignored; clip 0 just stops the source.
  void play(int source, ClipId clip, bool loop) override;
  void stop(int source) override;
  bool isPlaying(int source) const override;

 private:
  bool reach(int source);

  const ResourceSource& assets_;
  LogSink& log_;
  bool open_ = false;
  int channels_ = 0;
  std::vector<Mix_Chunk*> clips_;  // ClipId n is clips_[n - 1]
  std::unordered_map<std::string, ClipId> byPath_;
};

}  // namespace mervalo

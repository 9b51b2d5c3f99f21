// Sound through SDL2_mixer. A short clip is decoded whole and plays on the source's mixer channel; a long one
// (the music) stays compressed and is streamed: decoded, a minute of music is 11 MB. The mixer streams one
// clip at a time, so a long clip played on one source cuts a long clip on another. On every source a new
// play cuts what it played.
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
struct _Mix_Music;

namespace mervalo {

class SdlAudio final : public AudioOut {
 public:
  static constexpr int kMostSources = 64;

  SdlAudio(const ResourceSource& assets, LogSink& log, int sources = 8);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool isOpen() const { return open_; }

  // Clips with more compressed bytes than this are streamed.
  static constexpr std::size_t kStreamedBytes = 128 * 1024;

  // OGG or WAV; the same path gives the same clip. 0 when it cannot be read or audio is off.
  ClipId loadClip(std::string_view path) override;
  // Sources outside 0..kMostSources-1 are ignored; clip 0 just stops the source.
  void play(int source, ClipId clip, bool loop) override;
  void stop(int source) override;
  bool isPlaying(int source) const override;

 private:
  // A clip is either decoded (chunk) or streamed from its compressed bytes (music).
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    _Mix_Music* music = nullptr;
    std::string bytes;  // what a streamed clip reads as it plays
  };

  bool reach(int source);
  void stopStream();

  const ResourceSource& assets_;
  LogSink& log_;
  bool open_ = false;
  int channels_ = 0;
  std::vector<Clip> clips_;  // ClipId n is clips_[n - 1]
  int streamSource_ = -1;    // the source the streamed clip plays on, -1 when none
  std::unordered_map<std::string, ClipId> byPath_;
};

}  // namespace mervalo

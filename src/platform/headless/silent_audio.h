// Audio for the headless game and tests: plays nothing and keeps a record of what it was asked to do.
// No time passes for a silent output, so a one-shot clip has ended as soon as it starts; a loop plays until
// stopped or replaced.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/audio_out.h"
#include "engine/services/resource_source.h"

namespace mervalo {

struct AudioCall {
  enum class Kind { Play, Stop };
  Kind kind = Kind::Play;
  int source = 0;
  ClipId clip = 0;
  bool loop = false;
  friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

class SilentAudio final : public AudioOut {
 public:
  // With `assets`, a clip that does not exist there gives 0, as the real output does.
  explicit SilentAudio(const ResourceSource* assets = nullptr) : assets_(assets) {}

  ClipId loadClip(std::string_view path) override;
  void play(int source, ClipId clip, bool loop) override;
  void stop(int source) override;
  bool isPlaying(int source) const override;

  // The calls since the last take, the latest kKeptCalls of them at least: a headless game plays for hours
  // and nobody takes them there.
  static constexpr std::size_t kKeptCalls = 4096;
  const std::vector<AudioCall>& calls() const { return calls_; }
  std::vector<AudioCall> takeCalls();
  // The path a clip was loaded from; empty for an unknown id.
  std::string pathOf(ClipId clip) const;

 private:
  void record(const AudioCall& call);

  const ResourceSource* assets_;
  std::vector<std::string> paths_;  // ClipId n is paths_[n - 1]
  std::unordered_map<std::string, ClipId> byPath_;
  std::unordered_map<int, ClipId> looping_;
  std::vector<AudioCall> calls_;
};

}  // namespace mervalo

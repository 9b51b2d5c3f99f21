// Audio that plays nothing and remembers what it was asked: headless runs and tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/audio_out.h"

namespace mervalo {

// Records each accepted play in order and keeps a playing flag per source, with clip ids pointing
// into the list of loaded paths.
class SilentAudio final : public AudioOut {
 public:
  struct Play {
    int source;
    std::string clip;
    bool loop;
  };

  ClipId loadClip(std::string_view path) override {
    clips_.emplace_back(path);
    // Ids are position plus one, so 0 stays free for "no clip"; a path loaded twice gets two ids.
    return static_cast<ClipId>(clips_.size());
  }
  void play(int source, ClipId clip, bool loop) override {
    if (clip <= 0 || clip > static_cast<ClipId>(clips_.size())) return;
    plays_.push_back({source, clips_[clip - 1], loop});
    // Time ends nothing here: even an unlooped clip reads as playing until stop().
    playing_[source] = true;
  }
  void stop(int source) override { playing_[source] = false; }
  bool isPlaying(int source) const override {
    auto it = playing_.find(source);
    return it != playing_.end() && it->second;
  }
  const std::vector<Play>& plays() const { return plays_; }

 private:
  std::vector<std::string> clips_;
  std::vector<Play> plays_;
  std::map<int, bool> playing_;
};

}  // namespace mervalo

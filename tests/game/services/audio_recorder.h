// An audio output for the shell tests: remembers every clip path, play and stop, and what each source is
// playing. A clip plays until it is stopped or replaced (no time passes for it).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/audio_out.h"

namespace mervalo::testing {

class AudioRecorder final : public AudioOut {
 public:
  struct Call {
    std::string what;  // "play" or "stop"
    int source = 0;
    std::string clip;  // the path it was loaded from
    bool loop = false;
    friend bool operator==(const Call&, const Call&) = default;
  };

  ClipId loadClip(std::string_view path) override {
    paths.emplace_back(path);
    return static_cast<ClipId>(paths.size());
  }
  void play(int source, ClipId clip, bool loop) override {
    calls.push_back({"play", source, pathOf(clip), loop});
    playing[source] = pathOf(clip);
  }
  void stop(int source) override {
    calls.push_back({"stop", source, "", false});
    playing.erase(source);
  }
  bool isPlaying(int source) const override { return playing.count(source) != 0; }

  std::string pathOf(ClipId clip) const {
    return clip > 0 && clip <= static_cast<ClipId>(paths.size()) ? paths[clip - 1] : std::string();
  }
  // The clip a source plays now, "" when silent.
  std::string on(int source) const {
    auto it = playing.find(source);
    return it == playing.end() ? std::string() : it->second;
  }

  std::vector<std::string> paths;  // ClipId n is paths[n - 1]
  std::vector<Call> calls;
  std::map<int, std::string> playing;
};

}  // namespace mervalo::testing

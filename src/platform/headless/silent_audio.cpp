/*
 * Gives each clip path one id, records every play and stop, and keeps for each source only the
 * clip that loops there. isPlaying reads that map, so a one-shot clip, or a clip id never given
 * out, ends the loop on its source.
 */
#include "platform/headless/silent_audio.h"

#include <utility>

namespace mervalo {

ClipId SilentAudio::loadClip(std::string_view path) {
  const std::string key(path);
  if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
  if (path.empty() || (assets_ && !assets_->read(path))) return 0;
  paths_.push_back(key);
  const ClipId id = static_cast<ClipId>(paths_.size());
  byPath_.emplace(key, id);
  return id;
}

void SilentAudio::record(const AudioCall& call) {
  // At 8192 calls the oldest 4097 go and 4095 stay, so the new one makes 4096. Dropping many at
  // once avoids shifting the list on each call.
  if (calls_.size() >= 2 * kKeptCalls) calls_.erase(calls_.begin(), calls_.end() - (kKeptCalls - 1));
  calls_.push_back(call);
}

void SilentAudio::play(int source, ClipId clip, bool loop) {
  record({AudioCall::Kind::Play, source, clip, loop});
  const bool known = clip > 0 && clip <= static_cast<ClipId>(paths_.size());
  if (known && loop) {
    looping_[source] = clip;
  } else {
    looping_.erase(source);
  }
}

void SilentAudio::stop(int source) {
  record({AudioCall::Kind::Stop, source, 0, false});
  looping_.erase(source);
}

bool SilentAudio::isPlaying(int source) const { return looping_.count(source) != 0; }

std::vector<AudioCall> SilentAudio::takeCalls() { return std::exchange(calls_, {}); }

std::string SilentAudio::pathOf(ClipId clip) const {
  return clip > 0 && clip <= static_cast<ClipId>(paths_.size()) ? paths_[clip - 1] : std::string{};
}

}  // namespace mervalo

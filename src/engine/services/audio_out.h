// Audio playback: clips played on numbered sources. A source plays one clip at a time; a new play cuts the
// old one.
#pragma once

#include <string_view>

namespace mervalo {

using ClipId = int;  // 0: no clip

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual ClipId loadClip(std::string_view path) = 0;  // assets path ("sound/click.ogg"); 0 on failure
  virtual void play(int source, ClipId clip, bool loop) = 0;
  virtual void stop(int source) = 0;
  virtual bool isPlaying(int source) const = 0;
};

}  // namespace mervalo

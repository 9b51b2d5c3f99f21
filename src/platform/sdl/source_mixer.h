// The sources of the game's sound, mixed into one output: each source plays one clip, decoded whole or
// decoded as it plays, once or looping; what sounds together is summed and clipped. No device here: the
// audio output calls mix from its thread, with every other call kept out by its lock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sound_decode.h"

namespace mervalo {

struct SoundClip {
  std::vector<std::int16_t> pcm;  // decoded whole, as the output plays it
  std::string bytes;              // or OGG Vorbis, decoded as it plays
};

class SourceMixer {
 public:
  static constexpr int kSources = 64;

  struct Playing {
    std::shared_ptr<const SoundClip> clip;  // null: silent
    std::unique_ptr<OggStream> stream;      // for a clip decoded as it plays
    std::size_t at = 0;                     // next sample of a decoded clip
    bool loop = false;
  };
  // What to put on a source: null when the clip cannot play (its stream does not open). Opening reads the
  // stream's headers, so it is done before taking the lock.
  static Playing start(std::shared_ptr<const SoundClip> clip, bool loop);

  // Puts `next` on the source and returns what played there, to be let go of outside the lock.
  Playing swap(int source, Playing next);
  bool playing(int source) const { return sources_[static_cast<std::size_t>(source)].clip != nullptr; }

  // `frames` frames of the sum into `out`. A clip that ends leaves its source silent; its stream stays until
  // the source's next swap, so nothing is freed on the audio thread.
  void mix(std::int16_t* out, int frames);

 private:
  std::array<Playing, kSources> sources_;
  std::vector<std::int32_t> sum_;
  std::vector<std::int16_t> scratch_;
};

}  // namespace mervalo

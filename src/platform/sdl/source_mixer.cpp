/*
 * Mixes the playing sources into one block of 16-bit samples. start prepares a Playing without
 * touching the mixer, swap exchanges it with the one on a source, and mix moves each source's
 * position on and clears its clip when it ends, which is also what playing looks at.
 */
#include "platform/sdl/source_mixer.h"

#include <algorithm>

namespace mervalo {

SourceMixer::Playing SourceMixer::start(std::shared_ptr<const SoundClip> clip, bool loop) {
  Playing next;
  if (!clip) return next;
  if (!clip->bytes.empty()) {
    next.stream = OggStream::open(clip->bytes);
    if (!next.stream) return Playing{};
  }
  // This moves the pointer, not the clip, so the stream's view of clip->bytes stays valid.
  next.clip = std::move(clip);
  next.loop = loop;
  return next;
}

SourceMixer::Playing SourceMixer::swap(int source, Playing next) {
  // The index is not checked: it must be from 0 to kSources - 1.
  std::swap(sources_[static_cast<std::size_t>(source)], next);
  return next;
}

void SourceMixer::mix(std::int16_t* out, int frames) {
  const std::size_t samples = static_cast<std::size_t>(std::max(frames, 0)) * kOutputChannels;
  // The buffers only grow, so blocks of a steady size allocate once.
  if (sum_.size() < samples) sum_.resize(samples), scratch_.resize(samples);
  std::fill(sum_.begin(), sum_.begin() + static_cast<std::ptrdiff_t>(samples), 0);
  for (Playing& playing : sources_) {
    if (!playing.clip) continue;
    if (playing.stream) {
      const int got = playing.stream->read(scratch_.data(), frames, playing.loop);
      for (std::size_t i = 0; i < static_cast<std::size_t>(got) * kOutputChannels; ++i)
        sum_[i] += scratch_[i];
      // A looping stream also comes up short when it cannot restart.
      if (got < frames) playing.clip = nullptr;
      continue;
    }
    const std::vector<std::int16_t>& pcm = playing.clip->pcm;
    for (std::size_t i = 0; i < samples;) {
      if (playing.at >= pcm.size()) {
        if (!playing.loop || pcm.empty()) {
          playing.clip = nullptr;
          break;
        }
        playing.at = 0;
      }
      // Copies up to the end of the block or of the clip, whichever is nearer. A looping clip of 6
      // samples fills a block of 8 with 6, wraps, then adds 2 and leaves at on 2.
      const std::size_t n = std::min(samples - i, pcm.size() - playing.at);
      for (std::size_t k = 0; k < n; ++k) sum_[i + k] += pcm[playing.at + k];
      i += n;
      playing.at += n;
    }
  }
  // Clamped only after all sources are added: 30000 + 10000 gives 32767 instead of wrapping to a
  // negative value.
  for (std::size_t i = 0; i < samples; ++i)
    out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum_[i], -32768, 32767));
}

}  // namespace mervalo

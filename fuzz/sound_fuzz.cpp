// A sound clip as the mixer reads it: decoded whole (OGG Vorbis or WAV), or as a stream played once and
// looping, on a source of the mixer.
#include <vector>

#include "fuzz_target.h"
#include "platform/sdl/sound_decode.h"
#include "platform/sdl/source_mixer.h"

using namespace mervalo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Our clips are a few kilobytes; a large input only makes each run slow.
  if (size > 64 * 1024) return 0;
  const std::string_view bytes = fuzz::asText(data, size);
  const auto whole = decodeClip(bytes);
  if (whole) MERVALO_FUZZ_CHECK(!whole->empty() && whole->size() % kOutputChannels == 0);

  auto clip = std::make_shared<SoundClip>();
  clip->bytes.assign(bytes);
  for (bool loop : {false, true}) {
    SourceMixer mixer;
    mixer.swap(0, SourceMixer::start(clip, loop));
    if (!mixer.playing(0)) break;  // not OGG Vorbis
    std::vector<std::int16_t> out(1024 * kOutputChannels);
    // A stream ends by itself once; a loop goes on, unless the clip holds no sound.
    for (int i = 0; i < 400 && mixer.playing(0); ++i) mixer.mix(out.data(), 1024);
    if (!loop)
      MERVALO_FUZZ_CHECK(!mixer.playing(0) || (whole && whole->size() > 400u * 1024 * kOutputChannels));
  }
  return 0;
}

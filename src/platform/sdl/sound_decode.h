// Sound clips turned into what the output plays: 16-bit stereo at 44.1 kHz, interleaved. A short clip is
// decoded whole; a long one (the music) is decoded as it plays, from its compressed bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <SDL_audio.h>

namespace mervalo {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;

bool looksLikeOgg(std::string_view bytes);

// The whole clip, OGG Vorbis or WAV (any rate, channels and sample format SDL reads); nothing when the bytes
// are neither or the clip holds no sound.
std::optional<std::vector<std::int16_t>> decodeClip(std::string_view bytes);

// An OGG Vorbis clip decoded as it plays. It reads the bytes it was opened on, which must outlive it.
class OggStream {
 public:
  // Null when the bytes are not OGG Vorbis.
  static std::unique_ptr<OggStream> open(std::string_view bytes);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Up to `frames` output frames into `out` (two samples each). Fewer only at the end; with `loop` the clip
  // starts again instead, unless it gives no sound at all.
  int read(std::int16_t* out, int frames, bool loop);

 private:
  struct File;
  OggStream() = default;
  bool restart();

  std::unique_ptr<File> file_;
  SDL_AudioStream* convert_ = nullptr;
  bool ended_ = false;    // the decoder has given everything; what the converter holds is still to come
  bool flushed_ = false;  // and the converter has been told so
  long framesSinceStart_ = 0;
};

}  // namespace mervalo

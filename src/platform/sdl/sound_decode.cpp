/*
 * Converts WAV and OGG Vorbis bytes to the output format, with an SDL_AudioStream doing the change
 * of rate, channels and sample format. decodeClip picks the path by the leading bytes and collects
 * the whole clip, for OGG by reading an OggStream until it runs dry. OggStream::read takes
 * converted frames while there are any and otherwise decodes another piece into the converter. The
 * compressed bytes are not copied: vorbisfile reads them through the Cursor callbacks.
 */
#include "platform/sdl/sound_decode.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace mervalo {
namespace {

// Two channels of two bytes each: 4 bytes a frame.
constexpr int kFrameBytes = kOutputChannels * 2;

// What a clip may claim before it reaches the converter: SDL's resampler takes any rate and then asks for a
// negative buffer at absurd ones.
bool plausible(int channels, long rate) {
  return channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000;
}

// vorbisfile reads through callbacks; these read from memory.
struct Cursor {
  std::string_view bytes;
  // Stays between 0 and bytes.size(), since seekBytes refuses anything else; the subtraction in
  // readBytes relies on that.
  std::size_t at = 0;
};

// Follows fread: the result counts whole items, not bytes. With 10 bytes left, a size of 4 and a
// count of 5, it copies 8 bytes and returns 2. At the end it returns 0.
std::size_t readBytes(void* out, std::size_t size, std::size_t count, void* source) {
  auto& cursor = *static_cast<Cursor*>(source);
  if (size == 0) return 0;
  const std::size_t n = std::min(count, (cursor.bytes.size() - cursor.at) / size);
  std::memcpy(out, cursor.bytes.data() + cursor.at, n * size);
  cursor.at += n * size;
  return n;
}

int seekBytes(void* source, ogg_int64_t offset, int whence) {
  auto& cursor = *static_cast<Cursor*>(source);
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(cursor.at)
                                                : static_cast<ogg_int64_t>(cursor.bytes.size());
  const ogg_int64_t to = base + offset;
  // The end itself is a valid target, as vorbisfile seeks there to learn the length. A refused
  // seek leaves the cursor where it was.
  if (to < 0 || to > static_cast<ogg_int64_t>(cursor.bytes.size())) return -1;
  cursor.at = static_cast<std::size_t>(to);
  return 0;
}

long tellBytes(void* source) { return static_cast<long>(static_cast<Cursor*>(source)->at); }

SDL_AudioStream* converterFrom(SDL_AudioFormat format, int channels, int rate) {
  return SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, kOutputChannels,
                            kOutputRate);
}

// Everything the converter holds, appended to `pcm`.
void drain(SDL_AudioStream* convert, std::vector<std::int16_t>& pcm) {
  std::int16_t chunk[4096];
  // SDL counts in bytes, so got / 2 is the number of samples. Both an empty converter (0) and an
  // error (-1) end the loop.
  for (int got; (got = SDL_AudioStreamGet(convert, chunk, sizeof chunk)) > 0;)
    pcm.insert(pcm.end(), chunk, chunk + got / 2);
}

std::optional<std::vector<std::int16_t>> decodeWav(std::string_view bytes) {
  // SDL takes the size as an int, so a larger one could not be passed on whole.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close rw, also when loading fails.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) return std::nullopt;
  std::vector<std::int16_t> pcm;
  SDL_AudioStream* convert =
      plausible(spec.channels, spec.freq) ? converterFrom(spec.format, spec.channels, spec.freq) : nullptr;
  if (convert) {
    // The resampler holds back the last samples until it is flushed; without the flush the clip
    // would lose its tail.
    if (SDL_AudioStreamPut(convert, samples, static_cast<int>(length)) == 0 &&
        SDL_AudioStreamFlush(convert) == 0)
      drain(convert, pcm);
    SDL_FreeAudioStream(convert);
  }
  // Reached with or without a converter. An implausible format leaves pcm empty and so ends as
  // nullopt.
  SDL_FreeWAV(samples);
  if (pcm.empty()) return std::nullopt;
  return pcm;
}

}  // namespace

// Lives on the heap at a fixed address, because vorbis keeps a pointer to cursor from opening
// onwards.
struct OggStream::File {
  Cursor cursor;
  OggVorbis_File vorbis{};
  bool opened = false;
  ~File() {
    // When opening fails, vorbisfile has already cleared its state itself.
    if (opened) ov_clear(&vorbis);
  }
};

bool looksLikeOgg(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

std::unique_ptr<OggStream> OggStream::open(std::string_view bytes) {
  if (!looksLikeOgg(bytes)) return nullptr;
  std::unique_ptr<OggStream> stream(new OggStream());
  stream->file_ = std::make_unique<File>();
  File& file = *stream->file_;
  file.cursor.bytes = bytes;
  // No close callback: the bytes belong to the caller.
  const ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
  if (ov_open_callbacks(&file.cursor, &file.vorbis, nullptr, 0, callbacks) != 0) return nullptr;
  file.opened = true;
  const vorbis_info* info = ov_info(&file.vorbis, -1);
  if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1000 || info->rate > 384000)
    return nullptr;
  stream->convert_ = converterFrom(AUDIO_S16SYS, info->channels, static_cast<int>(info->rate));
  if (!stream->convert_) return nullptr;
  return stream;
}

OggStream::~OggStream() {
  if (convert_) SDL_FreeAudioStream(convert_);
}

bool OggStream::restart() {
  // No frames since the last start means a whole pass was silent; starting again would keep read
  // looping forever.
  if (framesSinceStart_ == 0 || ov_pcm_seek(&file_->vorbis, 0) != 0) return false;
  SDL_AudioStreamClear(convert_);
  ended_ = flushed_ = false;
  framesSinceStart_ = 0;
  return true;
}

// At the end of the data ended_ is set first, then the converter is flushed once, and what it
// still gives is taken before the clip restarts or the loop stops. Restarting any sooner would cut
// off the tail. Once finished without looping, further calls return 0.
int OggStream::read(std::int16_t* out, int frames, bool loop) {
  int got = 0;
  while (got < frames) {
    const int bytes = SDL_AudioStreamGet(convert_, out + got * kOutputChannels, (frames - got) * kFrameBytes);
    if (bytes > 0) {
      got += bytes / kFrameBytes;
      framesSinceStart_ += bytes / kFrameBytes;
      continue;
    }
    if (ended_) {
      if (!flushed_) {
        flushed_ = true;
        SDL_AudioStreamFlush(convert_);
        continue;
      }
      if (loop && restart()) continue;
      break;
    }
    char decoded[4096];
    int section = 0;
    // Asks for signed 16-bit samples in the machine's byte order, to match the AUDIO_S16SYS the
    // converter was built for.
    const long n =
        ov_read(&file_->vorbis, decoded, sizeof decoded, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    if (n == OV_HOLE) continue;  // a gap in the data: the decoder goes on after it
    // A chained file whose later part changes its format is not one of ours: it ends there.
    const vorbis_info* info = n > 0 ? ov_info(&file_->vorbis, -1) : nullptr;
    // Zero is the end of the data and other negative values are errors; both end the clip. Bytes
    // from a later section are dropped before they reach the converter, which is set up for the
    // first one's format.
    if (n <= 0 || !info || section != 0) {
      ended_ = true;
      continue;
    }
    if (SDL_AudioStreamPut(convert_, decoded, static_cast<int>(n)) != 0) ended_ = true;
  }
  return got;
}

std::optional<std::vector<std::int16_t>> decodeClip(std::string_view bytes) {
  if (!looksLikeOgg(bytes)) return decodeWav(bytes);
  auto stream = OggStream::open(bytes);
  if (!stream) return std::nullopt;
  std::vector<std::int16_t> pcm;
  // Room for 2048 stereo frames a turn.
  std::int16_t chunk[4096];
  for (int frames; (frames = stream->read(chunk, 4096 / kOutputChannels, false)) > 0;)
    pcm.insert(pcm.end(), chunk, chunk + frames * kOutputChannels);
  if (pcm.empty()) return std::nullopt;
  return pcm;
}

}  // namespace mervalo

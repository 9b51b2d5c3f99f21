#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/sdl/sound_decode.h"
#include "platform/sdl/source_mixer.h"

namespace mervalo {
namespace {

// Without a sound card ALSA prints a page of errors to stderr before it fails (sndio too: it sits on ALSA).
// Unless the user chose a driver, leave both, and the file and null outputs, out of the drivers SDL tries
// on such a machine; sound servers stay in.
// False when no driver is left to try.
bool chooseDrivers() {
  if (SDL_getenv("SDL_AUDIODRIVER") || SDL_GetHint(SDL_HINT_AUDIODRIVER)) return true;
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return true;
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name == "alsa" || name == "sndio" || name == "disk" || name == "dummy") continue;
    list += (list.empty() ? "" : ",") + name;
  }
  if (list.empty()) return false;
  SDL_SetHint(SDL_HINT_AUDIODRIVER, list.c_str());
  return true;
}

// One locked stretch of the device: the audio thread waits until it ends.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { release(); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;
  void release() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
    device_ = 0;
  }

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::SdlAudio(const ResourceSource& assets, LogSink& log, Open when) : assets_(assets), log_(log) {
  if (when == Open::Now) open();
}

void SdlAudio::open() {
  tried_ = true;
  if (!chooseDrivers()) {
    log_.write("Audio off: no sound card");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.write(std::string("Audio off: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = kOutputChannels;
  want.samples = 1024;
  want.callback = &SdlAudio::fill;
  want.userdata = this;
  // Exactly this format: SDL converts for the device if it must.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    log_.write(std::string("Audio off: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // the audio thread has stopped when this returns
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::loadClip(std::string_view path) {
  if (!tried_) open();
  if (!isOpen()) return 0;
  const std::string key(path);
  if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
  auto bytes = assets_.read(path);
  if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    log_.write("Sound not found: " + key);
    return 0;
  }
  auto clip = std::make_shared<SoundClip>();
  if (bytes->size() > kStreamedBytes && looksLikeOgg(*bytes)) {
    if (OggStream::open(*bytes)) clip->bytes = std::move(*bytes);
  } else if (auto pcm = decodeClip(*bytes)) {
    clip->pcm = std::move(*pcm);
  }
  if (clip->pcm.empty() && clip->bytes.empty()) {
    log_.write("Sound not loaded: " + key + ": not OGG Vorbis or WAV");
    return 0;
  }
  clips_.push_back(std::move(clip));
  const ClipId id = static_cast<ClipId>(clips_.size());
  byPath_.emplace(key, id);
  return id;
}

void SdlAudio::play(int source, ClipId clip, bool loop) {
  if (!isOpen() || source < 0 || source >= kMostSources) return;
  const bool known = clip > 0 && clip <= static_cast<ClipId>(clips_.size());
  auto next = SourceMixer::start(known ? clips_[static_cast<std::size_t>(clip - 1)] : nullptr, loop);
  DeviceLock lock(device_);
  // What played there is let go of after the lock, when the returned value goes.
  auto previous = mixer_.swap(source, std::move(next));
  lock.release();
}

void SdlAudio::stop(int source) {
  if (!isOpen() || source < 0 || source >= kMostSources) return;
  DeviceLock lock(device_);
  auto previous = mixer_.swap(source, {});
  lock.release();
}

bool SdlAudio::isPlaying(int source) const {
  if (!isOpen() || source < 0 || source >= kMostSources) return false;
  DeviceLock lock(device_);
  return mixer_.playing(source);
}

void SdlAudio::fill(void* self, Uint8* out, int bytes) {
  static_cast<SdlAudio*>(self)->mixer_.mix(reinterpret_cast<std::int16_t*>(out),
                                           bytes / (kOutputChannels * 2));
}

}  // namespace mervalo

#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>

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

}  // namespace

SdlAudio::SdlAudio(const ResourceSource& assets, LogSink& log, int sources) : assets_(assets), log_(log) {
  if (!chooseDrivers()) {
    log_.write("Audio off: no sound card");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.write(std::string("Audio off: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log_.write(std::string("Audio off: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  channels_ = Mix_AllocateChannels(std::clamp(sources, 1, kMostSources));
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (Clip& clip : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::loadClip(std::string_view path) {
  if (!open_) return 0;
  const std::string key(path);
  if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
  const auto bytes = assets_.read(path);
  if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    log_.write("Sound not found: " + key);
    return 0;
  }
  Clip clip;
  if (bytes->size() > kStreamedBytes) {
    // The stream reads the bytes as it plays: they live with the clip, and the mixer closes the stream.
    clip.bytes = std::move(*bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
    clip.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // Closed here, not by the mixer: it forgets to when it does not recognise the format.
    clip.chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
  }
  if (!clip.chunk && !clip.music) {
    log_.write("Sound not loaded: " + key + ": " + Mix_GetError());
    return 0;
  }
  clips_.push_back(std::move(clip));
  const ClipId id = static_cast<ClipId>(clips_.size());
  byPath_.emplace(key, id);
  return id;
}

bool SdlAudio::reach(int source) {
  if (!open_ || source < 0 || source >= kMostSources) return false;
  if (source >= channels_) channels_ = Mix_AllocateChannels(source + 1);
  return source < channels_;
}

void SdlAudio::stopStream() {
  Mix_HaltMusic();
  streamSource_ = -1;
}

void SdlAudio::play(int source, ClipId clip, bool loop) {
  if (!reach(source)) return;
  Mix_HaltChannel(source);
  if (streamSource_ == source) stopStream();
  if (clip <= 0 || clip > static_cast<ClipId>(clips_.size())) return;
  const Clip& chosen = clips_[clip - 1];
  if (chosen.music) {
    stopStream();
    if (Mix_PlayMusic(chosen.music, loop ? -1 : 0) == 0) streamSource_ = source;
  } else {
    Mix_PlayChannel(source, chosen.chunk, loop ? -1 : 0);
  }
}

void SdlAudio::stop(int source) {
  if (!open_ || source < 0 || source >= channels_) return;
  Mix_HaltChannel(source);
  if (streamSource_ == source) stopStream();
}

bool SdlAudio::isPlaying(int source) const {
  if (!open_ || source < 0 || source >= channels_) return false;
  if (streamSource_ == source && Mix_PlayingMusic() != 0) return true;
  return Mix_Playing(source) != 0;
}

}  // namespace mervalo

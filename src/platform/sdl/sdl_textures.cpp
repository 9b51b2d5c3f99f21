#include "platform/sdl/sdl_textures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/picture/pixel_resample.h"
#include "platform/picture/png_file.h"

namespace mervalo {
namespace {

constexpr int kLargestSide = 16384;
// Tinted copies only of textures up to this size: beyond it the copy costs about what modulating does.
constexpr std::size_t kTintablePixels = 1024 * 1024;
constexpr std::size_t kTintsPerTexture = 8;

bool wellFormed(const PixelImage& image) {
  return image.width > 0 && image.height > 0 && image.width <= kLargestSide && image.height <= kLargestSide &&
         image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

int pixelsAt(int canvasUnits, float scale) {
  return std::max(1, static_cast<int>(std::lround(canvasUnits * scale)));
}

}  // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer, const ResourceSource& assets, LogSink& log)
    : renderer_(renderer), assets_(assets), log_(log) {}

SdlTextures::~SdlTextures() {
  for (auto& [id, entry] : entries_) release(entry);
  for (auto& [key, retired] : retired_) release(retired.first);
}

void SdlTextures::release(Entry& entry) {
  for (auto& t : entry.tints) SDL_DestroyTexture(t.texture);
  entry.tints.clear();
  SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
}

std::shared_ptr<PixelImage> SdlTextures::picture(std::string_view path) {
  const std::string key(path);
  if (auto it = pictures_.find(key); it != pictures_.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  const auto bytes = assets_.read(path);
  if (!bytes) return nullptr;
  auto decoded = decodePicture(*bytes);
  if (!decoded || !wellFormed(*decoded)) return nullptr;
  auto shared = std::make_shared<PixelImage>(std::move(*decoded));
  pictures_[key] = shared;
  return shared;
}

SDL_Texture* SdlTextures::upload(const PixelImage& image) {
  if (!wellFormed(image)) return nullptr;
  // The output surfaces are ARGB8888: the same layout lets the rasterizer copy without converting.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height);
  if (!texture) return nullptr;
  std::vector<std::uint8_t> argb(image.rgba.size());
  const int pitch = image.width * 4;
  if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                        SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch) != 0 ||
      SDL_UpdateTexture(texture, nullptr, argb.data(), pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

PixelImage SdlTextures::scaledCopy(std::shared_ptr<PixelImage> image, int width, int height) {
  if (image.use_count() == 1 && image->width == width && image->height == height) return std::move(*image);
  return resample(*image, width, height);
}

SDL_Texture* SdlTextures::uploadAndKeep(Entry& entry, PixelImage image) {
  if (!wellFormed(image)) return nullptr;
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
  if (count <= kTintablePixels) {
    SDL_Texture* texture = upload(image);
    if (texture) entry.pixels = std::move(image);
    return texture;
  }
  entry.pixels = {};
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height);
  if (!texture) return nullptr;
  const int pitch = image.width * 4;
  // A large picture is converted where it lies: a second full copy would double the peak for a moment.
  if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                        SDL_PIXELFORMAT_ARGB8888, image.rgba.data(), pitch) != 0 ||
      SDL_UpdateTexture(texture, nullptr, image.rgba.data(), pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

TextureId SdlTextures::add(Entry entry) {
  // Ids are never reused, so a stale id held somewhere cannot reach a newer texture.
  const TextureId id = next_++;
  entry.info.id = id;
  if (!entry.key.empty()) byKey_[entry.key] = id;
  entries_.emplace(id, std::move(entry));
  return id;
}

TextureInfo SdlTextures::load(std::string_view path, int drawWidth, int drawHeight, float outputScale) {
  drawWidth = std::max(0, drawWidth);
  drawHeight = std::max(0, drawHeight);
  std::string key(path);
  key += '@' + std::to_string(drawWidth) + 'x' + std::to_string(drawHeight);
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    Entry& entry = entries_.at(it->second);
    ++entry.refs;
    return entry.info;
  }
  if (auto it = retired_.find(key); it != retired_.end()) {
    Entry revived = std::move(it->second.first);
    retiredBytes_ -= bytesOf(revived);
    retired_.erase(it);
    revived.refs = 1;
    const TextureId id = add(std::move(revived));
    return entries_.at(id).info;
  }

  auto pic = picture(path);
  if (!pic) {
    log_.write("Texture not loaded: " + std::string(path));
    return {};
  }
  Entry entry;
  entry.key = std::move(key);
  if (drawWidth == 0 && drawHeight == 0) {
    entry.info = {0, pic->width, pic->height};
    const int w = pic->width, h = pic->height;
    entry.texture = uploadAndKeep(entry, scaledCopy(std::move(pic), w, h));
  } else {
    // One side given: the other follows the picture's proportions.
    if (drawWidth == 0)
      drawWidth = std::max(1, static_cast<int>(std::lround(drawHeight * 1.0 * pic->width / pic->height)));
    if (drawHeight == 0)
      drawHeight = std::max(1, static_cast<int>(std::lround(drawWidth * 1.0 * pic->height / pic->width)));
    if (drawWidth > kLargestSide || drawHeight > kLargestSide) {
      log_.write("Texture draw size too large: " + std::string(path));
      return {};
    }
    entry.builtWidth = pixelsAt(drawWidth, outputScale);
    entry.builtHeight = pixelsAt(drawHeight, outputScale);
    entry.info = {0, drawWidth, drawHeight};
    entry.path = std::string(path);
    entry.texture = uploadAndKeep(entry, scaledCopy(std::move(pic), entry.builtWidth, entry.builtHeight));
  }
  if (!entry.texture) {
    log_.write("Texture not created: " + std::string(path) + ": " + SDL_GetError());
    return {};
  }
  const TextureId id = add(std::move(entry));
  return entries_.at(id).info;
}

TextureInfo SdlTextures::create(const PixelImage& image) {
  SDL_Texture* texture = upload(image);
  if (!texture) return {};
  Entry entry;
  entry.texture = texture;
  entry.info = {0, image.width, image.height};
  if (static_cast<std::size_t>(image.width) * image.height <= kTintablePixels) entry.pixels = image;
  const TextureId id = add(std::move(entry));
  return entries_.at(id).info;
}

std::size_t SdlTextures::bytesOf(const Entry& entry) {
  const int w = entry.builtWidth > 0 ? entry.builtWidth : entry.info.width;
  const int h = entry.builtHeight > 0 ? entry.builtHeight : entry.info.height;
  return static_cast<std::size_t>(std::max(0, w)) * static_cast<std::size_t>(std::max(0, h)) * 4 +
         entry.pixels.rgba.size();
}

void SdlTextures::destroy(TextureId id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  if (--it->second.refs > 0) return;
  Entry entry = std::move(it->second);
  entries_.erase(it);
  if (entry.key.empty()) {
    release(entry);
    return;
  }
  byKey_.erase(entry.key);
  // A picture from the assets waits to be asked for again; one too large for the budget goes at once.
  const std::size_t bytes = bytesOf(entry);
  if (bytes > kRetiredBudgetBytes) {
    release(entry);
    return;
  }
  std::string key = entry.key;
  retiredBytes_ += bytes;
  retired_.insert_or_assign(std::move(key), std::pair{std::move(entry), ++uses_});
  trimRetired();
}

void SdlTextures::trimRetired() {
  while (retiredBytes_ > kRetiredBudgetBytes && !retired_.empty()) {
    auto oldest = retired_.begin();
    for (auto it = retired_.begin(); it != retired_.end(); ++it)
      if (it->second.second < oldest->second.second) oldest = it;
    retiredBytes_ -= bytesOf(oldest->second.first);
    release(oldest->second.first);
    retired_.erase(oldest);
  }
}

SDL_Texture* SdlTextures::prepare(TextureId id, float outputScale) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (!entry.path.empty()) {
    const int w = pixelsAt(entry.info.width, outputScale);
    const int h = pixelsAt(entry.info.height, outputScale);
    if (w != entry.builtWidth || h != entry.builtHeight) {
      // Decoded again rather than kept: the output scale changes only when a window is resized. On failure
      // the old copy stays, drawn stretched, which is slower but still right.
      if (auto pic = picture(entry.path)) {
        Entry rebuilt;
        if (SDL_Texture* texture = uploadAndKeep(rebuilt, scaledCopy(std::move(pic), w, h))) {
          release(entry);
          entry.texture = texture;
          entry.pixels = std::move(rebuilt.pixels);
          entry.builtWidth = w;
          entry.builtHeight = h;
        }
      }
    }
  }
  return entry.texture;
}

SDL_Texture* SdlTextures::current(TextureId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.texture;
}

SDL_Texture* SdlTextures::tinted(TextureId id, std::uint32_t tint) {
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second.pixels.rgba.empty()) return nullptr;
  Entry& entry = it->second;
  ++uses_;
  for (auto& t : entry.tints) {
    if (t.tint == tint) {
      t.used = uses_;
      return t.texture;
    }
  }
  const unsigned mod[4] = {tint >> 24, (tint >> 16) & 0xff, (tint >> 8) & 0xff, tint & 0xff};
  PixelImage copy = entry.pixels;
  // The same arithmetic the rasterizer's modulation does: channel * mod / 255.
  for (std::size_t i = 0; i < copy.rgba.size(); ++i)
    copy.rgba[i] = static_cast<std::uint8_t>(copy.rgba[i] * mod[i % 4] / 255);
  SDL_Texture* texture = upload(copy);
  if (!texture) return nullptr;
  if (entry.tints.size() >= kTintsPerTexture) {
    auto oldest = std::min_element(entry.tints.begin(), entry.tints.end(),
                                   [](const auto& a, const auto& b) { return a.used < b.used; });
    SDL_DestroyTexture(oldest->texture);
    entry.tints.erase(oldest);
  }
  entry.tints.push_back({tint, texture, uses_});
  return texture;
}

}  // namespace mervalo

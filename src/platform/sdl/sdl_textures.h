// The renderer's textures: pictures from the assets, cached by path and drawn size, and pictures made at run
// time. A picture asked for at a drawn size is kept as a copy scaled to the pixels it covers on the output,
// and scaled again when the output scale changes, so the rasterizer copies it pixel for pixel.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/renderer.h"
#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace mervalo {

class SdlTextures {
 public:
  SdlTextures(SDL_Renderer* renderer, const ResourceSource& assets, LogSink& log);
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  // Loading the same path at the same drawn size again hands out the same id; each load needs its own
  // destroy.
  TextureInfo load(std::string_view path, int drawWidth, int drawHeight, float outputScale);
  TextureInfo create(const PixelImage& image);
  void destroy(TextureId id);

  // The texture to draw `id` with at `outputScale`, rescaled first if it follows the drawn size; null if
  // unknown.
  SDL_Texture* prepare(TextureId id, float outputScale);
  // The texture as it is, for one-off draws at another scale (screenshots).
  SDL_Texture* current(TextureId id) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    TextureInfo info;
    std::string key;  // empty for textures made from pixels
    int refs = 1;
    std::shared_ptr<const PixelImage> source;  // kept while the texture follows the output scale
    int builtWidth = 0, builtHeight = 0;
  };

  std::shared_ptr<const PixelImage> picture(std::string_view path);
  SDL_Texture* upload(const PixelImage& image);
  TextureId add(Entry entry);

  SDL_Renderer* renderer_;
  const ResourceSource& assets_;
  LogSink& log_;
  TextureId next_ = 1;
  std::unordered_map<TextureId, Entry> entries_;
  std::unordered_map<std::string, TextureId> byKey_;
  std::unordered_map<std::string, std::weak_ptr<const PixelImage>> pictures_;
};

}  // namespace mervalo

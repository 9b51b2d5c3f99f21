#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <memory>

namespace mervalo {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

bool wellFormed(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  if (image.width > std::numeric_limits<int>::max() / 4 / image.height) return false;
  return image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

}  // namespace

bool writePng(const PixelImage& image, const std::string& path) {
  if (!wellFormed(image) || path.empty()) return false;
  // SDL only reads through the pointer here; the cast is its C signature.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                        image.width, image.height, 32, image.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32));
  if (!surface) return false;
  return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

std::optional<PixelImage> decodePicture(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  SurfacePtr loaded(IMG_Load_RW(rw, 1));
  if (!loaded) return std::nullopt;
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
  PixelImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                src + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

std::optional<PixelImage> readPng(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  const Sint64 size = SDL_RWsize(rw);
  if (size <= 0 || size > std::numeric_limits<int>::max()) {
    SDL_RWclose(rw);
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const std::size_t got = SDL_RWread(rw, bytes.data(), 1, bytes.size());
  SDL_RWclose(rw);
  if (got != bytes.size()) return std::nullopt;
  return decodePicture(bytes);
}

}  // namespace mervalo

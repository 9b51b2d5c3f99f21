#include "platform/sdl/sdl_textures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/picture/pixel_resample.h"
#include "platform/picture/png_file.h"

namespace mervalo {
namespace {

// Tinted copies only of textures up to this size: beyond it the copy costs about what modulating does.
constexpr std::size_t kTintablePixels = 1024 * 1024;
constexpr std::size_t kTintsPerTexture = 8;
// Sliced pictures are composed only from this size on (a dialog's panel): a button's pieces cost little to
// draw, and a copy of each would hold memory for nothing much.
constexpr long kComposedPixelsMin = 300 * 1000;
// Palette pictures are held as such from this size on: a full-screen background. Smaller ones draw often
// and many at a time, blended, which the rasterizer does from textures.
constexpr long kIndexedPixelsMin = 1000 * 1000;

bool wellFormed(const PixelImage& image) {
  return image.width > 0 && image.height > 0 && image.width <= kLargestPictureSide &&
         image.height <= kLargestPictureSide &&
         image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

// 300 units at scale 0.5 give 150 pixels; 1 unit at 0.25 rounds to 0 and is raised to 1, since a
// texture needs a pixel.
int pixelsAt(int canvasUnits, float scale) {
  return std::max(1, static_cast<int>(std::lround(canvasUnits * scale)));
}

// The texture, set to blend and to scale smoothly, when it was made; else it is destroyed and null comes
// back.
SDL_Texture* ready(SDL_Texture* texture, bool made) {
  if (!made) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

namespace {

bool softwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer, const ResourceSource& assets, LogSink& log)
    : renderer_(renderer), software_(softwareRenderer(renderer)), assets_(assets), log_(log) {}

SdlTextures::~SdlTextures() {
  for (auto& [id, entry] : entries_) release(entry);
  for (auto& [key, retired] : retired_) release(retired.first);
}

void SdlTextures::release(Entry& entry) {
  for (auto& t : entry.tints) SDL_DestroyTexture(t.texture);
  entry.tints.clear();
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
  if (entry.indexed) SDL_FreeSurface(entry.indexed);
  entry.indexed = nullptr;
  entry.colours.clear();
  entry.tintedColours.clear();
  if (entry.frame) {
    for (SDL_Texture* strip : {entry.frame->top, entry.frame->bottom, entry.frame->left, entry.frame->right})
      if (strip) SDL_DestroyTexture(strip);
    for (Frame::Held& held : entry.frame->held)
      if (held.indices) SDL_FreeSurface(held.indices);
    entry.frame.reset();
  }
}

std::optional<SdlTextures::Source> SdlTextures::source(std::string_view path, std::string& why) {
  const std::string key(path);
  if (auto it = pictures_.find(key); it != pictures_.end()) {
    if (auto alive = it->second.lock()) {
      const PictureSize size{alive->width, alive->height};
      return Source{std::move(alive), {}, size};
    }
    pictures_.erase(it);
  }
  auto bytes = assets_.read(path);
  if (!bytes) {
    why = "no such file";
    return std::nullopt;
  }
  const auto size = pictureSize(*bytes);
  if (!size) {
    why = "not a PNG within " + std::to_string(kLargestPictureSide) + " pixels a side";
    return std::nullopt;
  }
  if (size->width > kLargestAssetPictureSide || size->height > kLargestAssetPictureSide) {
    why = std::to_string(size->width) + "x" + std::to_string(size->height) +
          " is beyond the largest picture (" + std::to_string(kLargestAssetPictureSide) + " pixels a side)";
    return std::nullopt;
  }
  return Source{nullptr, std::move(*bytes), *size};
}

SDL_Texture* SdlTextures::build(std::string_view path, Source source, int width, int height) {
  if (!source.decoded && source.size.width == width && source.size.height == height)
    return decodeIntoTexture(source.bytes, source.size);
  if (!source.decoded) {
    auto decoded = decodePicture(source.bytes);
    if (!decoded) return nullptr;
    source.bytes = {};
    source.decoded = std::make_shared<PixelImage>(std::move(*decoded));
    // Shared while it lives, so the same picture wanted at two sizes at once is decoded once.
    pictures_[std::string(path)] = source.decoded;
  }
  return upload(scaledCopy(std::move(source.decoded), width, height));
}

SDL_Texture* SdlTextures::decodeIntoTexture(std::string_view bytes, PictureSize size) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           size.width, size.height);
  if (!texture) return nullptr;
  ++made_;
  void* pixels = nullptr;
  int pitch = 0;
  bool done = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
  if (done) {
    // ARGB8888 is a number: B, G, R, A bytes in memory on a little-endian machine.
    const ByteOrder order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? ByteOrder::BGRA : ByteOrder::ARGB;
    done = decodePictureInto(bytes, size, order, static_cast<std::uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(texture);
  }
  return ready(texture, done);
}

SDL_Surface* SdlTextures::decodeIndexed(std::string_view bytes, PictureSize size) {
  if (!opaquePalette(bytes)) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 8, SDL_PIXELFORMAT_INDEX8);
  if (!surface) return nullptr;
  std::uint32_t colours[256];
  int count = 0;
  bool done = decodeIndexedInto(bytes, size, static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                                colours, count);
  if (done) {
    SDL_Color palette[256];
    for (int i = 0; i < count; ++i)
      palette[i] = {static_cast<Uint8>(colours[i] >> 16), static_cast<Uint8>(colours[i] >> 8),
                    static_cast<Uint8>(colours[i]), 255};
    done = SDL_SetPaletteColors(surface->format->palette, palette, 0, count) == 0 &&
           SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE) == 0;
  }
  if (!done) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

bool SdlTextures::decodeMapped(std::string_view bytes, PictureSize size, Entry& entry) {
  if (!palettePicture(bytes)) return false;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 8, SDL_PIXELFORMAT_INDEX8);
  if (!surface) return false;
  std::uint8_t map[256 * 4];
  int count = 0;
  // ARGB8888 is a number: B, G, R, A bytes in memory on a little-endian machine, as decodeIntoTexture
  // writes the texture's pixels.
  const ByteOrder order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? ByteOrder::BGRA : ByteOrder::ARGB;
  if (!decodeColormapInto(bytes, size, order, static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                          map, count)) {
    SDL_FreeSurface(surface);
    return false;
  }
  entry.indexed = surface;
  entry.colours.assign(256, 0);
  std::memcpy(entry.colours.data(), map, sizeof map);
  return true;
}

SDL_Surface* SdlTextures::indexed(TextureId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() || !it->second.colours.empty() ? nullptr : it->second.indexed;
}

std::optional<SdlTextures::Mapped> SdlTextures::mapped(TextureId id) const {
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second.colours.empty() || !it->second.indexed) return std::nullopt;
  return Mapped{it->second.indexed, it->second.colours.data()};
}

const std::uint32_t* SdlTextures::tintedColours(TextureId id, std::uint32_t tint) {
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second.colours.empty() || !it->second.indexed) return nullptr;
  Entry& entry = it->second;
  // The terms `tinted` copies on, to the letter, so that a tile comes out as its tinted copy did.
  if (static_cast<std::size_t>(entry.indexed->w) * entry.indexed->h > kTintablePixels) return nullptr;
  for (const auto& [kept, colours] : entry.tintedColours)
    if (kept == tint) return colours.data();
  if ((tint & 0xffu) != 0xffu || entry.key.empty() || entry.tintedColours.size() >= kTintsPerTexture)
    return nullptr;
  // Each colour modulated by the blit drawTinted's copy is made with, replaced rather than blended: a pixel
  // of the copy depends on that pixel alone, so the colours times the tint are the copy.
  std::vector<std::uint32_t> colours(256, 0);
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(entry.colours.data(), 256, 1, 32, 256 * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to =
      SDL_CreateRGBSurfaceWithFormatFrom(colours.data(), 256, 1, 32, 256 * 4, SDL_PIXELFORMAT_ARGB8888);
  bool done = from && to;
  if (done) {
    SDL_SetSurfaceColorMod(from, static_cast<Uint8>(tint >> 24), static_cast<Uint8>(tint >> 16),
                           static_cast<Uint8>(tint >> 8));
    SDL_SetSurfaceAlphaMod(from, static_cast<Uint8>(tint));
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect all{0, 0, 256, 1}, into{0, 0, 256, 1};
    done = SDL_LowerBlit(from, &all, to, &into) == 0;
  }
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  if (!done) return nullptr;
  entry.tintedColours.emplace_back(tint, std::move(colours));
  return entry.tintedColours.back().second.data();
}

void SdlTextures::dropExpanded(Entry& entry) {
  if (entry.colours.empty() || !entry.texture) return;
  for (auto& t : entry.tints) SDL_DestroyTexture(t.texture);
  entry.tints.clear();
  SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
}

void SdlTextures::dropExpanded(TextureId id) {
  if (auto it = entries_.find(id); it != entries_.end()) dropExpanded(it->second);
}

SDL_Texture* SdlTextures::expanded(TextureId id) {
  auto it = entries_.find(id);
  if (it == entries_.end() || !it->second.indexed) return nullptr;
  Entry& entry = it->second;
  // A mapped picture's indices mean its own colours, not the surface's palette.
  if (!entry.colours.empty()) {
    if (!entry.texture) entry.texture = widened(*entry.indexed, entry.colours.data());
    return entry.texture;
  }
  if (!entry.texture) {
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(entry.indexed, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!whole) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, whole->w, whole->h);
    if (texture) {
      ++made_;
      entry.texture = ready(texture, SDL_UpdateTexture(texture, nullptr, whole->pixels, whole->pitch) == 0);
    }
    SDL_FreeSurface(whole);
  }
  return entry.texture;
}

SDL_Texture* SdlTextures::upload(PixelImage image) {
  if (!wellFormed(image)) return nullptr;
  // The output surfaces are ARGB8888: the same layout lets the rasterizer copy without converting.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height);
  if (!texture) return nullptr;
  ++made_;
  const int pitch = image.width * 4;
  const bool made = SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                                      pitch, SDL_PIXELFORMAT_ARGB8888, image.rgba.data(), pitch) == 0 &&
                    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), pitch) == 0;
  return ready(texture, made);
}

// Callers move their pointer in, so a count of 1 means nobody else holds the picture (weak
// references do not count) and its pixels can be moved out. Were it shared, the move would empty
// the other holder's picture.
PixelImage SdlTextures::scaledCopy(std::shared_ptr<PixelImage> image, int width, int height) {
  if (image.use_count() == 1 && image->width == width && image->height == height) return std::move(*image);
  return resample(*image, width, height);
}

TextureId SdlTextures::add(Entry entry) {
  // Ids are never reused, so a stale id held somewhere cannot reach a newer texture.
  const TextureId id = next_++;
  entry.info.id = id;
  if (!entry.key.empty()) byKey_[entry.key] = id;
  entries_.emplace(id, std::move(entry));
  return id;
}

std::optional<TextureInfo> SdlTextures::reuse(const std::string& key) {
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
  return std::nullopt;
}

TextureInfo SdlTextures::load(std::string_view path, int drawWidth, int drawHeight, float outputScale) {
  drawWidth = std::max(0, drawWidth);
  drawHeight = std::max(0, drawHeight);
  std::string key(path);
  key += '@' + std::to_string(drawWidth) + 'x' + std::to_string(drawHeight);
  if (auto kept = reuse(key)) return *kept;

  std::string why;
  auto from = source(path, why);
  if (!from) {
    log_.write("Texture not loaded: " + std::string(path) + ": " + why);
    return {};
  }
  const PictureSize natural = from->size;
  SDL_ClearError();  // what a failed build reports must be its own error
  Entry entry;
  entry.key = std::move(key);
  if (drawWidth == 0 && drawHeight == 0) {
    entry.info = {0, natural.width, natural.height};
    entry.pending = std::string(path);
  } else {
    // One side given: the other follows the picture's proportions.
    if (drawWidth == 0)
      drawWidth =
          std::max(1, static_cast<int>(std::lround(drawHeight * 1.0 * natural.width / natural.height)));
    if (drawHeight == 0)
      drawHeight =
          std::max(1, static_cast<int>(std::lround(drawWidth * 1.0 * natural.height / natural.width)));
    if (drawWidth > kLargestPictureSide || drawHeight > kLargestPictureSide) {
      log_.write("Texture draw size too large: " + std::string(path));
      return {};
    }
    entry.builtWidth = pixelsAt(drawWidth, outputScale);
    entry.builtHeight = pixelsAt(drawHeight, outputScale);
    entry.info = {0, drawWidth, drawHeight};
    entry.path = std::string(path);
    const bool ownSize = entry.builtWidth == natural.width && entry.builtHeight == natural.height;
    if (software_ && ownSize && !from->decoded) {
      if (static_cast<long>(natural.width) * natural.height >= kIndexedPixelsMin)
        entry.indexed = decodeIndexed(from->bytes, natural);
      if (!entry.indexed) decodeMapped(from->bytes, natural, entry);
    }
    if (!entry.indexed) entry.texture = build(path, std::move(*from), entry.builtWidth, entry.builtHeight);
  }
  if (!entry.texture && !entry.indexed && entry.pending.empty()) {
    // A picture whose data breaks off after its header fails in the decoder, which sets no SDL error.
    const std::string error = SDL_GetError();
    log_.write("Texture not created: " + std::string(path) + ": " +
               (error.empty() ? std::string("the picture could not be decoded") : error));
    return {};
  }
  const TextureId id = add(std::move(entry));
  return entries_.at(id).info;
}

SDL_Texture* SdlTextures::composeStrip(SDL_Texture* picture, const int sx[4], const int sy[4],
                                       const int dx[4], const int dy[4], int x, int y, int width,
                                       int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) return nullptr;
  ++made_;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  // Replaced, not blended: the copy holds the picture's pixels, alpha included, scaled by the rasterizer as
  // the pieces were.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  bool drawn = SDL_SetRenderTarget(renderer_, copy) == 0;
  if (drawn) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
  }
  for (int r = 0; drawn && r < 3; ++r) {
    for (int c = 0; drawn && c < 3; ++c) {
      const SDL_Rect from{sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]};
      const SDL_Rect to{dx[c] - x, dy[r] - y, dx[c + 1] - dx[c], dy[r + 1] - dy[r]};
      if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
      // Only whole pieces lie in a strip: a piece cut at its edge would be scaled from another texel.
      if (to.x < 0 || to.y < 0 || to.x + to.w > width || to.y + to.h > height) continue;
      drawn = SDL_RenderCopy(renderer_, picture, &from, &to) == 0;
    }
  }
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return ready(copy, drawn);
}

bool SdlTextures::buildSliced(Entry& entry, std::string_view path, int width, int height,
                              const SliceLines& lines, float scale) {
  std::string why;
  auto from = source(path, why);
  if (!from || from->decoded) return false;  // a picture being rescaled at another size: pieces this once
  auto decoded = decodePicture(from->bytes);
  if (!decoded) return false;
  const int tw = from->size.width, th = from->size.height;
  const auto at = [](float v) { return static_cast<int>(std::lround(v)); };
  // Column and row edges in the picture and in the whole, where the nine pieces would have been drawn.
  const int sx[4] = {0, std::clamp(at(lines.left), 0, tw), std::clamp(tw - at(lines.right), 0, tw), tw};
  const int sy[4] = {0, std::clamp(at(lines.top), 0, th), std::clamp(th - at(lines.bottom), 0, th), th};
  const int dx[4] = {0, std::clamp(at(lines.drawnLeft * scale), 0, width),
                     std::clamp(width - at(lines.drawnRight * scale), 0, width), width};
  const int dy[4] = {0, std::clamp(at(lines.drawnTop * scale), 0, height),
                     std::clamp(height - at(lines.drawnBottom * scale), 0, height), height};
  // One colour over the whole middle: stretched by any filter it stays that colour.
  bool uniform = sx[2] > sx[1] && sy[2] > sy[1] && dx[2] > dx[1] && dy[2] > dy[1];
  std::uint32_t middle = 0;
  if (uniform) {
    const auto pixel = [&](int x, int y) {
      const std::uint8_t* p = &decoded->rgba[(static_cast<std::size_t>(y) * tw + x) * 4];
      return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    };
    middle = pixel(sx[1], sy[1]);
    for (int y = sy[1]; uniform && y < sy[2]; ++y)
      for (int x = sx[1]; uniform && x < sx[2]; ++x) uniform = pixel(x, y) == middle;
  }
  SDL_Texture* picture = upload(std::move(*decoded));
  if (!picture) return false;
  bool made = false;
  if (uniform) {
    Frame f;
    f.width = width, f.height = height;
    f.x1 = dx[1], f.x2 = dx[2], f.y1 = dy[1], f.y2 = dy[2];
    f.middle = middle;
    // Each strip held as it is composed, so that no more than one stands in full colour at a time.
    const auto strip = [&](SDL_Texture*& texture, Frame::Held& held, int x, int y, int w, int h) {
      texture = composeStrip(picture, sx, sy, dx, dy, x, y, w, h);
      if (texture && software_ && hold(texture, held)) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
      }
      return texture || held.indices;
    };
    const bool top = strip(f.top, f.held[0], 0, 0, width, dy[1]);
    const bool bottom = strip(f.bottom, f.held[1], 0, dy[2], width, height - dy[2]);
    const bool left = strip(f.left, f.held[2], 0, dy[1], dx[1], dy[2] - dy[1]);
    const bool right = strip(f.right, f.held[3], dx[2], dy[1], width - dx[2], dy[2] - dy[1]);
    made = (top || dy[1] == 0) && (bottom || dy[2] == height) && (left || dx[1] == 0) &&
           (right || dx[2] == width);
    if (made) {
      release(entry);  // what it was drawn from before a rescale
      entry.frame = f;
    } else {
      Entry partial;
      partial.frame = f;
      release(partial);
    }
  } else if (SDL_Texture* whole = composeStrip(picture, sx, sy, dx, dy, 0, 0, width, height)) {
    release(entry);
    entry.texture = whole;
    made = true;
  }
  SDL_DestroyTexture(picture);
  return made;
}

bool SdlTextures::hold(SDL_Texture* strip, Frame::Held& held) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(strip, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  const bool read =
      SDL_SetRenderTarget(renderer_, strip) == 0 &&
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer_, target);
  if (!read) return false;
  // Colours to indices through a small open table: a strip is read once, when its dialog is first shown.
  std::vector<std::uint32_t> colours;
  colours.reserve(256);
  std::int16_t slot[1024];
  std::fill(std::begin(slot), std::end(slot), std::int16_t{-1});
  SDL_Surface* indices = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
  if (!indices) return false;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(indices->pixels) + static_cast<std::ptrdiff_t>(y) * indices->pitch;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = pixels[static_cast<std::size_t>(y) * w + x];
      std::uint32_t at = (c * 2654435761u) >> 22;
      while (slot[at] >= 0 && colours[static_cast<std::size_t>(slot[at])] != c) at = (at + 1) & 1023;
      if (slot[at] < 0) {
        if (colours.size() == 256) {
          SDL_FreeSurface(indices);
          return false;
        }
        slot[at] = static_cast<std::int16_t>(colours.size());
        colours.push_back(c);
      }
      row[x] = static_cast<std::uint8_t>(slot[at]);
    }
  }
  colours.resize(256, 0);
  held.indices = indices;
  held.colours = std::move(colours);
  return true;
}

SDL_Texture* SdlTextures::frameStrip(TextureId id, int which) {
  auto it = entries_.find(id);
  if (it == entries_.end() || !it->second.frame || which < 0 || which > 3) return nullptr;
  Frame& f = *it->second.frame;
  SDL_Texture** strips[4] = {&f.top, &f.bottom, &f.left, &f.right};
  SDL_Texture*& strip = *strips[which];
  const Frame::Held& held = f.held[which];
  if (strip || !held.indices) return strip;
  strip = widened(*held.indices, held.colours.data());
  return strip;
}

SDL_Texture* SdlTextures::widened(const SDL_Surface& indices, const std::uint32_t* colours) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           indices.w, indices.h);
  if (!texture) return nullptr;
  ++made_;
  void* pixels = nullptr;
  int pitch = 0;
  const bool done = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
  if (done) {
    for (int y = 0; y < indices.h; ++y) {
      const auto* from = static_cast<const std::uint8_t*>(indices.pixels) + y * indices.pitch;
      auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < indices.w; ++x) to[x] = colours[from[x]];
    }
    SDL_UnlockTexture(texture);
  }
  return ready(texture, done);
}

void SdlTextures::dropFrameStrips(TextureId id) {
  auto it = entries_.find(id);
  if (it == entries_.end() || !it->second.frame) return;
  Frame& f = *it->second.frame;
  SDL_Texture** strips[4] = {&f.top, &f.bottom, &f.left, &f.right};
  for (int k = 0; k < 4; ++k) {
    if (f.held[k].indices && *strips[k]) {
      SDL_DestroyTexture(*strips[k]);
      *strips[k] = nullptr;
    }
  }
}

const SdlTextures::Frame* SdlTextures::frame(TextureId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() || !it->second.frame ? nullptr : &*it->second.frame;
}

TextureInfo SdlTextures::loadSliced(std::string_view path, int drawWidth, int drawHeight,
                                    const SliceLines& lines, float outputScale) {
  if (drawWidth <= 0 || drawHeight <= 0 || drawWidth > kLargestPictureSide ||
      drawHeight > kLargestPictureSide)
    return {};
  std::string key(path);
  key += '@' + std::to_string(drawWidth) + 'x' + std::to_string(drawHeight) + '#';
  for (float v : {lines.left, lines.top, lines.right, lines.bottom, lines.drawnLeft, lines.drawnTop,
                  lines.drawnRight, lines.drawnBottom})
    key += std::to_string(v) + ',';
  if (auto kept = reuse(key)) return *kept;
  Entry entry;
  entry.builtWidth = pixelsAt(drawWidth, outputScale);
  entry.builtHeight = pixelsAt(drawHeight, outputScale);
  if (static_cast<long>(entry.builtWidth) * entry.builtHeight < kComposedPixelsMin) return {};
  entry.key = std::move(key);
  entry.path = std::string(path);
  entry.sliced = true;
  entry.lines = lines;
  entry.info = {0, drawWidth, drawHeight};
  if (!buildSliced(entry, path, entry.builtWidth, entry.builtHeight, lines, outputScale))
    return {};  // the pieces are drawn instead; the picture's own load says what failed
  const TextureId id = add(std::move(entry));
  return entries_.at(id).info;
}

bool SdlTextures::coverageOnly(const PixelImage& image, Entry& entry) {
  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  for (std::size_t k = 0; k < pixels; ++k) {
    const std::uint8_t* p = &image.rgba[k * 4];
    if ((p[0] & p[1] & p[2]) != 255) return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 8, SDL_PIXELFORMAT_INDEX8);
  if (!surface) return false;
  for (int y = 0; y < image.height; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < image.width; ++x)
      row[x] = image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
  }
  entry.indexed = surface;
  entry.colours.resize(256);
  for (std::uint32_t a = 0; a < 256; ++a) entry.colours[a] = a << 24 | 0xffffffu;  // white at that alpha
  return true;
}

TextureInfo SdlTextures::create(const PixelImage& image) {
  Entry entry;
  entry.info = {0, image.width, image.height};
  // A line of text is white through and through, its coverage in the alpha: the software renderer holds
  // it as that coverage, a byte a pixel, and widens it as it draws, to what the texture would hold.
  if (!(software_ && wellFormed(image) && coverageOnly(image, entry))) {
    entry.texture = upload(image);
    if (!entry.texture) return {};
  }
  const TextureId id = add(std::move(entry));
  return entries_.at(id).info;
}

void SdlTextures::materialize(Entry& entry) {
  if (entry.pending.empty()) return;
  const std::string path = std::move(entry.pending);
  entry.pending.clear();
  std::string why;
  SDL_ClearError();
  if (auto from = source(path, why)) {
    if (software_ && !from->decoded) decodeMapped(from->bytes, from->size, entry);
    if (!entry.indexed) entry.texture = build(path, std::move(*from), entry.info.width, entry.info.height);
  }
  if (!entry.texture && !entry.indexed) {
    const std::string error = SDL_GetError();
    log_.write("Texture not created: " + path + ": " +
               (!why.empty()    ? why
                : error.empty() ? std::string("the picture could not be decoded")
                                : error));
  }
}

std::size_t SdlTextures::bytesOf(const Entry& entry) {
  if (!entry.pending.empty()) return 0;
  if (entry.indexed)
    return static_cast<std::size_t>(entry.indexed->pitch) * entry.indexed->h +
           (entry.texture ? static_cast<std::size_t>(entry.indexed->w) * entry.indexed->h * 4 : 0);
  if (entry.frame) {
    const Frame& f = *entry.frame;
    std::size_t bytes = 0;
    const SDL_Texture* strips[4] = {f.top, f.bottom, f.left, f.right};
    const std::size_t pixels[4] = {static_cast<std::size_t>(f.width) * f.y1,
                                   static_cast<std::size_t>(f.width) * (f.height - f.y2),
                                   static_cast<std::size_t>(f.x1) * (f.y2 - f.y1),
                                   static_cast<std::size_t>(f.width - f.x2) * (f.y2 - f.y1)};
    for (int k = 0; k < 4; ++k)
      bytes += (strips[k] ? pixels[k] * 4 : 0) + (f.held[k].indices ? pixels[k] : 0);
    return bytes;
  }
  const int w = entry.builtWidth > 0 ? entry.builtWidth : entry.info.width;
  const int h = entry.builtHeight > 0 ? entry.builtHeight : entry.info.height;
  return static_cast<std::size_t>(std::max(0, w)) * static_cast<std::size_t>(std::max(0, h)) * 4;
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
  // A picture from the assets waits to be asked for again, as its indices where it is mapped; one too large
  // for the budget goes at once, and so does a background held by its palette, which would push a level's
  // tiles out of the budget.
  // Its tinted copies go: the budget counts the picture alone, and a covered tile of the next level makes
  // its copy again in one small draw.
  for (auto& t : entry.tints) SDL_DestroyTexture(t.texture);
  entry.tints.clear();
  entry.tintedColours.clear();
  dropExpanded(entry);
  if (entry.frame) {
    Frame& f = *entry.frame;
    SDL_Texture** strips[4] = {&f.top, &f.bottom, &f.left, &f.right};
    for (int k = 0; k < 4; ++k) {
      if (f.held[k].indices && *strips[k]) {
        SDL_DestroyTexture(*strips[k]);
        *strips[k] = nullptr;
      }
    }
  }
  const std::size_t bytes = bytesOf(entry);
  if (bytes > kRetiredBudgetBytes || (entry.indexed && entry.colours.empty())) {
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
  materialize(entry);
  if (!entry.path.empty()) {
    const int w = pixelsAt(entry.info.width, outputScale);
    const int h = pixelsAt(entry.info.height, outputScale);
    if (w != entry.builtWidth || h != entry.builtHeight) {
      // Decoded again rather than kept: the output scale changes only when a window is resized. On failure
      // the old copy stays, drawn stretched, which is slower but still right.
      std::string why;
      bool rebuilt = false;
      if (entry.sliced) {
        rebuilt = buildSliced(entry, entry.path, w, h, entry.lines, outputScale);
      } else if (auto from = source(entry.path, why)) {
        if (SDL_Texture* texture = build(entry.path, std::move(*from), w, h)) {
          release(entry);
          entry.texture = texture;
          rebuilt = true;
        }
      }
      if (rebuilt) {
        entry.builtWidth = w;
        entry.builtHeight = h;
      }
    }
  }
  return entry.texture;
}

SDL_Texture* SdlTextures::current(TextureId id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return nullptr;
  materialize(it->second);
  return it->second.texture;
}

SDL_Texture* SdlTextures::tinted(TextureId id, std::uint32_t tint) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return nullptr;
  materialize(it->second);
  if (!it->second.texture) return nullptr;
  Entry& entry = it->second;
  int w = 0, h = 0;
  SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
  if (static_cast<std::size_t>(w) * h > kTintablePixels) return nullptr;
  for (const auto& t : entry.tints)
    if (t.tint == tint) return t.texture;
  // A picture drawn see-through is on its way in or out (a fade, confetti): its alpha moves every frame.
  if ((tint & 0xffu) != 0xffu) return nullptr;
  // A texture made from pixels is a line of text, drawn in its colour all its life: a copy would double
  // it for a small area, where a picture from the assets is a tile, drawn darkened many times a frame.
  if (entry.key.empty()) return nullptr;
  // Copies are kept as long as the picture, none thrown out for another: beyond the few kept, more tints
  // (a colour that moves) are modulated rather than copied anew each frame.
  if (entry.tints.size() >= kTintsPerTexture) return nullptr;
  SDL_Texture* texture = drawTinted(entry.texture, w, h, tint);
  if (!texture) return nullptr;
  entry.tints.push_back({tint, texture});
  return texture;
}

SDL_Texture* SdlTextures::drawTinted(SDL_Texture* source, int width, int height, std::uint32_t tint) {
  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) return nullptr;
  ++made_;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  // Replaced, not blended: the copy holds the modulated pixels, alpha included.
  SDL_SetTextureColorMod(source, static_cast<Uint8>(tint >> 24), static_cast<Uint8>(tint >> 16),
                         static_cast<Uint8>(tint >> 8));
  SDL_SetTextureAlphaMod(source, static_cast<Uint8>(tint));
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  const bool drawn =
      SDL_SetRenderTarget(renderer_, copy) == 0 && SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  return ready(copy, drawn);
}

}  // namespace mervalo

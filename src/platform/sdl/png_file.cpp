/*
 * Converts between PixelImage and encoded picture bytes through SDL and SDL_image. Encoding writes
 * into a MemorySink through a custom SDL stream, and writePng passes the finished bytes to
 * replaceFile. Reading goes the other way: readPng loads the whole file, and decodePicture turns
 * the bytes into tightly packed RGBA. Failures come back as nullopt or false.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <memory>

#include "platform/files/replace_file.h"

namespace mervalo {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

bool wellFormed(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  // Dividing avoids overflow in the check itself and keeps the byte count within int. At height
  // 1000, widths above 536870 are refused.
  if (image.width > std::numeric_limits<int>::max() / 4 / image.height) return false;
  return image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

// An SDL stream that collects what is written into a string, so the encoder never touches a file.
struct MemorySink {
  std::string bytes;
  // Never past the end of bytes: sinkSeek refuses such a target, so a write leaves no gap.
  std::size_t position = 0;
};

MemorySink& sinkOf(SDL_RWops* rw) { return *static_cast<MemorySink*>(rw->hidden.unknown.data1); }

Sint64 sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(sinkOf(rw).bytes.size()); }

Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemorySink& sink = sinkOf(rw);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.position)
                                              : static_cast<Sint64>(sink.bytes.size());
  const Sint64 to = base + offset;
  // SDL_SetError returns -1, which is also how a seek reports failure.
  if (to < 0 || to > static_cast<Sint64>(sink.bytes.size())) return SDL_SetError("seek outside the picture");
  sink.position = static_cast<std::size_t>(to);
  return to;
}

std::size_t sinkRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }

std::size_t sinkWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
  // Guards the product below against overflow, and the division against a zero size.
  if (size == 0 || count > std::numeric_limits<std::size_t>::max() / size) return 0;
  MemorySink& sink = sinkOf(rw);
  const std::size_t n = size * count;
  // Grows just when the write passes the end. After a seek back to 8 in 100 bytes, writing 4
  // overwrites in place and the length stays 100.
  if (sink.position + n > sink.bytes.size()) sink.bytes.resize(sink.position + n);
  std::memcpy(sink.bytes.data() + sink.position, data, n);
  sink.position += n;
  return count;
}

int sinkClose(SDL_RWops* rw) {
  // Frees the stream alone; the sink is a local of encodePng, which still needs its bytes after
  // the close.
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::optional<std::string> encodePng(const PixelImage& image) {
  if (!wellFormed(image)) return std::nullopt;
  // SDL only reads through the pointer here; the cast is its C signature.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                        image.width, image.height, 32, image.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32));
  if (!surface) return std::nullopt;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return std::nullopt;
  MemorySink sink;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  rw->size = sinkSize;
  rw->seek = sinkSeek;
  rw->read = sinkRead;
  rw->write = sinkWrite;
  rw->close = sinkClose;
  // The final 1 has SDL_image close the stream, so rw must not be used afterwards.
  if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0 || sink.bytes.empty()) return std::nullopt;
  return std::move(sink.bytes);
}

bool writePng(const PixelImage& image, const std::string& path) {
  const std::optional<std::string> bytes = encodePng(image);
  // Encoding finishes before the target is touched, so a picture that cannot be encoded leaves the
  // old file as it was.
  return bytes && !path.empty() && replaceFile(path, *bytes).empty();
}

std::optional<PixelImage> decodePicture(std::string_view bytes) {
  // SDL_RWFromConstMem takes its length as an int.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  SurfacePtr loaded(IMG_Load_RW(rw, 1));
  if (!loaded) return std::nullopt;
  // Loaded pictures may be in another format, such as a palette; this gives four bytes per pixel
  // in R, G, B, A order.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
  PixelImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because pitch may exceed width * 4, while PixelImage has no padding.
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
  // SDL_RWsize gives a negative number when the size cannot be found.
  if (size <= 0 || size > std::numeric_limits<int>::max()) {
    SDL_RWclose(rw);
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // With an item size of 1 the result counts bytes, so a short read shows up in the comparison
  // below.
  const std::size_t got = SDL_RWread(rw, bytes.data(), 1, bytes.size());
  SDL_RWclose(rw);
  if (got != bytes.size()) return std::nullopt;
  return decodePicture(bytes);
}

}  // namespace mervalo

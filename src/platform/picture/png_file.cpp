/*
 * Encodes and decodes PNG in memory, with thin wrappers for files. Each reader starts with
 * beginRead, which checks the signature and header and fills a png_image; the reader then compares
 * that with the size, pitch or palette kind it needs before pixels are written. The format set
 * next decides what libpng produces: four-byte pixels, or one-byte indices with a colour map. Each
 * read path frees its png_image once, either in the reader itself or in finishRead, which does it
 * for its callers.
 */
#include "platform/picture/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/files/replace_file.h"

namespace mervalo {
namespace {

// The byte count must match exactly, since libpng is handed only a pointer and the sizes. Both
// sides are known to be positive before they are converted to unsigned.
bool wellFormed(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  if (image.width > kLargestPictureSide || image.height > kLargestPictureSide) return false;
  return image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

bool looksLikePng(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

// Starts from a zeroed struct, as libpng expects, with the version it checks on each call. The
// format matches PixelImage's bytes: red, green, blue, alpha.
png_image describe(const PixelImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  return png;
}

}  // namespace

std::optional<std::string> encodePng(const PixelImage& image) {
  if (!wellFormed(image)) return std::nullopt;
  png_image png = describe(image);
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr) || size == 0)
    return std::nullopt;
  std::string bytes(size, '\0');
  // Described afresh so that nothing the measuring call left in the struct reaches the writing
  // one.
  png = describe(image);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr))
    return std::nullopt;
  // The writing call stores the length it really used in `size`, so the string is cut to that.
  bytes.resize(size);
  return bytes;
}

bool writePng(const PixelImage& image, const std::string& path) {
  const std::optional<std::string> bytes = encodePng(image);
  // A malformed image or an empty path stops here before replaceFile is called; an empty result
  // from replaceFile counts as success.
  return bytes && !path.empty() && replaceFile(path, *bytes).empty();
}

namespace {

// Begins reading: the header is read and checked. The caller frees `png` whatever happens next.
bool beginRead(std::string_view bytes, png_image& png) {
  // Cleared before the first test, so png_image_free has a valid struct to work on even when the
  // signature is wrong and libpng was never called.
  png = png_image{};
  png.version = PNG_IMAGE_VERSION;
  if (!looksLikePng(bytes) || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    return false;
  return png.width > 0 && png.height > 0 && png.width <= static_cast<png_uint_32>(kLargestPictureSide) &&
         png.height <= static_cast<png_uint_32>(kLargestPictureSide);
}

png_uint_32 colormapFormat(ByteOrder order) {
  return order == ByteOrder::BGRA   ? PNG_FORMAT_BGRA_COLORMAP
         : order == ByteOrder::ARGB ? PNG_FORMAT_ARGB_COLORMAP
                                    : PNG_FORMAT_RGBA_COLORMAP;
}

// A palette picture (all of our art) decodes as its indices, each row's at the start of the row, which is
// then widened in place from its end through the colour map: libpng expanding every pixel itself takes
// about twice as long, and the loading screen's pictures are most of the first frame's time.
bool finishColormapped(png_image& png, ByteOrder order, std::uint8_t* pixels, int pitch) {
  // Asking for a colormap format makes libpng write one byte a pixel, though `pitch` leaves room
  // for four. In a row 3 wide the indices sit in bytes 0 to 2; pixel 2 is then widened into bytes
  // 8 to 11, pixel 1 into 4 to 7 and pixel 0 into 0 to 3.
  png.format = colormapFormat(order);
  std::uint8_t map[256 * 4] = {};  // entries past the map's own stay transparent black
  if (png_image_finish_read(&png, nullptr, pixels, pitch, map) == 0) return false;
  const int width = static_cast<int>(png.width);
  for (png_uint_32 y = 0; y < png.height; ++y) {
    std::uint8_t* row = pixels + static_cast<std::size_t>(y) * pitch;
    // Right to left: pixel x lands on bytes 4x.. and no index left of x is written over before it is read.
    for (int x = width - 1; x >= 0; --x) std::memcpy(row + 4 * x, map + 4 * row[x], 4);
  }
  return true;
}

// 8-bit sRGB as stored: our pictures carry no gamma of their own, so nothing is converted.
bool finishRead(png_image& png, ByteOrder order, std::uint8_t* pixels, int pitch) {
  // Must be tested before png.format is overwritten, as until then it tells how the file is
  // stored. The limit of 256 keeps the map within finishColormapped's array. Whichever branch
  // runs, `png` is freed here and callers must not use it again.
  if ((png.format & PNG_FORMAT_FLAG_COLORMAP) != 0 && png.colormap_entries <= 256) {
    const bool done = finishColormapped(png, order, pixels, pitch);
    png_image_free(&png);
    return done;
  }
  png.format = order == ByteOrder::BGRA   ? PNG_FORMAT_BGRA
               : order == ByteOrder::ARGB ? PNG_FORMAT_ARGB
                                          : PNG_FORMAT_RGBA;
  const bool done = png_image_finish_read(&png, nullptr, pixels, pitch, nullptr) != 0;
  png_image_free(&png);
  return done;
}

}  // namespace

std::optional<PictureSize> pictureSize(std::string_view bytes) {
  png_image png;
  const bool ok = beginRead(bytes, png);
  // Copied out before the free and handed on only if the header passed. The pixel data is not
  // looked at, so a file cut short after its header still reports a size here and fails later in
  // decoding.
  const PictureSize size{static_cast<int>(png.width), static_cast<int>(png.height)};
  png_image_free(&png);
  if (!ok) return std::nullopt;
  return size;
}

bool decodePictureInto(std::string_view bytes, PictureSize size, ByteOrder order, std::uint8_t* pixels,
                       int pitch) {
  png_image png;
  // The caller's buffer was made for `size`, so a picture of another size is refused before libpng
  // writes a byte. The pitch must hold four bytes a pixel even for a palette picture, because its
  // rows are widened in place.
  if (!beginRead(bytes, png) || static_cast<int>(png.width) != size.width ||
      static_cast<int>(png.height) != size.height || pitch < size.width * 4) {
    png_image_free(&png);
    return false;
  }
  return finishRead(png, order, pixels, pitch);
}

// Reads no further than the header. The alpha flag is set when the palette has transparency, and
// decodeIndexedInto refuses such pictures by the same test.
bool opaquePalette(std::string_view bytes) {
  png_image png;
  const bool palette = beginRead(bytes, png) && (png.format & PNG_FORMAT_FLAG_COLORMAP) != 0 &&
                       (png.format & PNG_FORMAT_FLAG_ALPHA) == 0;
  png_image_free(&png);
  return palette;
}

bool decodeIndexedInto(std::string_view bytes, PictureSize size, std::uint8_t* indices, int pitch,
                       std::uint32_t (&colours)[256], int& count) {
  png_image png;
  if (!beginRead(bytes, png) || (png.format & PNG_FORMAT_FLAG_COLORMAP) == 0 ||
      (png.format & PNG_FORMAT_FLAG_ALPHA) != 0 || static_cast<int>(png.width) != size.width ||
      static_cast<int>(png.height) != size.height || pitch < size.width) {
    png_image_free(&png);
    return false;
  }
  // Three bytes an entry are enough, as pictures with alpha were turned away above; the colours
  // get their full alpha when they are packed below.
  png.format = PNG_FORMAT_RGB_COLORMAP;
  std::uint8_t map[256 * 3] = {};
  // The entry count is checked first so that libpng cannot write past `map`, and is read again
  // afterwards for the number of entries in use.
  const bool done = png.colormap_entries <= 256 &&
                    png_image_finish_read(&png, nullptr, indices, pitch, map) != 0 &&
                    png.colormap_entries > 0;
  count = done ? static_cast<int>(png.colormap_entries) : 0;
  png_image_free(&png);
  // Bytes 0x12, 0x34, 0x56 become 0xff123456. Entries from `count` on are left as the caller had
  // them, and after a failed decode none are written.
  for (int i = 0; i < count; ++i)
    colours[i] =
        0xff000000u | std::uint32_t{map[i * 3]} << 16 | std::uint32_t{map[i * 3 + 1]} << 8 | map[i * 3 + 2];
  return done;
}

// Makes the same palette checks as decodeColormapInto, which further requires the size and pitch
// to fit.
bool palettePicture(std::string_view bytes) {
  png_image png;
  const bool palette =
      beginRead(bytes, png) && (png.format & PNG_FORMAT_FLAG_COLORMAP) != 0 && png.colormap_entries <= 256;
  png_image_free(&png);
  return palette;
}

bool decodeColormapInto(std::string_view bytes, PictureSize size, ByteOrder order, std::uint8_t* indices,
                        int pitch, std::uint8_t (&map)[256 * 4], int& count) {
  png_image png;
  if (!beginRead(bytes, png) || (png.format & PNG_FORMAT_FLAG_COLORMAP) == 0 || png.colormap_entries > 256 ||
      static_cast<int>(png.width) != size.width || static_cast<int>(png.height) != size.height ||
      pitch < size.width) {
    png_image_free(&png);
    return false;
  }
  // The same map finishColormapped widens through, so the picture comes out as decodePictureInto's.
  png.format = colormapFormat(order);
  // Unlike the colours in decodeIndexedInto, entries past `count` are defined: they stay
  // transparent black, as in finishColormapped.
  std::fill(std::begin(map), std::end(map), std::uint8_t{0});
  const bool done =
      png_image_finish_read(&png, nullptr, indices, pitch, map) != 0 && png.colormap_entries > 0;
  count = done ? static_cast<int>(png.colormap_entries) : 0;
  png_image_free(&png);
  return done;
}

std::optional<PixelImage> decodePicture(std::string_view bytes) {
  png_image png;
  if (!beginRead(bytes, png)) {
    png_image_free(&png);
    return std::nullopt;
  }
  PixelImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  // Sized only after beginRead has limited both sides, so width * 4 is at most 65536 and fits the
  // int pitch below.
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  // No free is needed on this failure, because finishRead has already done it.
  if (!finishRead(png, ByteOrder::RGBA, image.rgba.data(), image.width * 4)) return std::nullopt;
  return image;
}

std::optional<PixelImage> readPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return decodePicture(bytes);
}

}  // namespace mervalo

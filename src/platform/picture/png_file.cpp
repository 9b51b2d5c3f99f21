#include "platform/picture/png_file.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/files/replace_file.h"

namespace mervalo {
namespace {

bool wellFormed(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  if (image.width > kLargestPictureSide || image.height > kLargestPictureSide) return false;
  return image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

bool looksLikePng(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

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
  png = describe(image);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr))
    return std::nullopt;
  bytes.resize(size);
  return bytes;
}

bool writePng(const PixelImage& image, const std::string& path) {
  const std::optional<std::string> bytes = encodePng(image);
  return bytes && !path.empty() && replaceFile(path, *bytes).empty();
}

std::optional<PixelImage> decodePicture(std::string_view bytes) {
  if (!looksLikePng(bytes)) return std::nullopt;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(kLargestPictureSide) ||
      png.height > static_cast<png_uint_32>(kLargestPictureSide)) {
    png_image_free(&png);
    return std::nullopt;
  }
  // 8-bit sRGB as stored: our pictures carry no gamma of their own, so nothing is converted.
  png.format = PNG_FORMAT_RGBA;
  PixelImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

std::optional<PixelImage> readPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return decodePicture(bytes);
}

}  // namespace mervalo

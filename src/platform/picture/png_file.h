// PNG through libpng's simplified API: pictures decode straight into the one buffer a texture is made
// from (a decoded surface and a converted copy beside it stood three times in memory for a moment, which
// set the game's peak), and screenshots encode from the pixels as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace mervalo {

constexpr int kLargestPictureSide = 16384;
// The largest side of a picture the game loads from its assets. Our art is at most the 1920-unit canvas; a
// texture is allocated before its picture decodes, so a file that merely claims 16384 a side would cost a
// gigabyte. Screenshots (up to the largest window) are not assets and keep kLargestPictureSide.
constexpr int kLargestAssetPictureSide = 4096;

// The PNG bytes of the image; nothing when it is malformed.
std::optional<std::string> encodePng(const PixelImage& image);
// Writes the PNG through replaceFile: the file is whole or untouched. False when the image is malformed or
// the file cannot be written.
bool writePng(const PixelImage& image, const std::string& path);

// Straight RGBA of any PNG (palette, grey, 16-bit and interlaced included); nothing when the bytes are not a
// whole PNG or a side is beyond kLargestPictureSide.
std::optional<PixelImage> decodePicture(std::string_view bytes);
std::optional<PixelImage> readPng(const std::string& path);

struct PictureSize {
  int width = 0, height = 0;
};
// The size a PNG says it has, read from its header; nothing when it is not a PNG within the largest side.
std::optional<PictureSize> pictureSize(std::string_view bytes);
// The order of a pixel's four bytes in memory; straight alpha in all.
enum class ByteOrder { RGBA, BGRA, ARGB };
// Decodes into rows of `pitch` bytes at `pixels`, which must hold the whole picture: a texture's own pixels
// can be the target, with no buffer between. False when the bytes are not a whole PNG of that size.
bool decodePictureInto(std::string_view bytes, PictureSize size, ByteOrder order, std::uint8_t* pixels,
                       int pitch);

// Whether the PNG is stored as a palette of opaque colours: such a picture can be held at a byte a pixel.
bool opaquePalette(std::string_view bytes);
// A palette PNG's colours (0xAARRGGBB, at most 256; `count` says how many) and its pixels' indices, in rows
// of `pitch` bytes at `indices`. False when the bytes are not a whole opaque palette PNG of that size.
bool decodeIndexedInto(std::string_view bytes, PictureSize size, std::uint8_t* indices, int pitch,
                       std::uint32_t (&colours)[256], int& count);

// Whether the PNG is stored as a palette of at most 256 colours, see-through ones included.
bool palettePicture(std::string_view bytes);
// A palette PNG's indices, in rows of `pitch` bytes at `indices`, and its colour map as decodePictureInto
// widens it in `order` (four bytes an entry, `count` entries): the picture is the map's entry at each index.
// False when the bytes are not a whole palette PNG of that size.
bool decodeColormapInto(std::string_view bytes, PictureSize size, ByteOrder order, std::uint8_t* indices,
                        int pitch, std::uint8_t (&map)[256 * 4], int& count);

}  // namespace mervalo

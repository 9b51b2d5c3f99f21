// PNG through libpng's simplified API: pictures decode straight into the one buffer a texture is made
// from (a decoded surface and a converted copy beside it stood three times in memory for a moment, which
// set the game's peak), and screenshots encode from the pixels as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace mervalo {

constexpr int kLargestPictureSide = 16384;

// The PNG bytes of the image; nothing when it is malformed.
std::optional<std::string> encodePng(const PixelImage& image);
// Writes the PNG through replaceFile: the file is whole or untouched. False when the image is malformed or
// the file cannot be written.
bool writePng(const PixelImage& image, const std::string& path);

// Straight RGBA of any PNG (palette, grey, 16-bit and interlaced included); nothing when the bytes are not a
// whole PNG or a side is beyond kLargestPictureSide.
std::optional<PixelImage> decodePicture(std::string_view bytes);
std::optional<PixelImage> readPng(const std::string& path);

}  // namespace mervalo

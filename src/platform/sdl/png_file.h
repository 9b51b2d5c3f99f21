// PNG files for screenshots and test pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace mervalo {

// The PNG bytes of the image; nothing when it is malformed.
std::optional<std::string> encodePng(const PixelImage& image);
// Writes the PNG through replaceFile: the file is whole or untouched. False when the image is malformed or
// the file cannot be written.
bool writePng(const PixelImage& image, const std::string& path);

// Decodes PNG (or any format the image library knows) from memory into straight RGBA.
std::optional<PixelImage> decodePicture(std::string_view bytes);
std::optional<PixelImage> readPng(const std::string& path);

}  // namespace mervalo

// A shot as every shell writes it: the frame it read back, as PNG.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/renderer.h"

namespace mervalo {

// Writes `frame` to `path` as PNG, whole or not at all: "" or why not.
std::string writeFrameShot(const std::filesystem::path& path, const PixelImage& frame);

}  // namespace mervalo

// PNG files to and from RGBA pixels, by libpng's simplified interface: the bare pages read their pictures
// with it, and the board dump writes its textures with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bareweb {

struct Rgba {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4, rows top down
};

// Empty (width 0) when the file cannot be read as a PNG.
Rgba readPng(const std::string& path);
bool writePng(const std::string& path, const Rgba& image);

}  // namespace bareweb

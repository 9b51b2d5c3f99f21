// Colour and hex-string conversions; Textlink's underline colour comes from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace mervalo {

enum class ColorType { RGB = 0, RGBA = 1 };

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

class ColorAlgorithmConversion {
 public:
  // Exactly six hexadecimal digits, no "#", to an opaque colour; anything else gives opaque black.
  static Color hexToColor(std::string_view hex);
  // An optional "#" and six or eight hexadecimal digits. `color` is opaque black unless the digits the type
  // needs are there (RGB reads three pairs and ignores a fourth, RGBA needs all four); true when read.
  static bool hexToColor(std::string_view hex, Color32& color, ColorType colorType);
  // Red in bits 24-31 down to alpha in 0-7; channels are clamped to 0..1 so none spills into its neighbour.
  static std::uint32_t colorRGBAToInt(Color c);
  // "#RRGGBB" or "#RRGGBBAA", upper case.
  static std::string colorToHex(Color color, ColorType colorType);
  static Color toColor(Color32 c);
};

}  // namespace mervalo

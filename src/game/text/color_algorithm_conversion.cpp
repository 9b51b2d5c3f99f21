/*
 * Converts colours between hex text, 8-bit channels and floats from 0 to 1. Text is checked for
 * length and digits before its pairs are decoded, and formatting goes through the packed integer
 * of colorRGBAToInt.
 */
#include "game/text/color_algorithm_conversion.h"

#include <cmath>
#include <cstdio>

#include "engine/core/hex_digit.h"

namespace mervalo {
namespace {

bool allHex(std::string_view text) {
  for (char c : text)
    if (hexDigit(c) < 0) return false;
  return true;
}

// Both digits must have passed allHex, as hexDigit is negative for other characters. "7F" gives 7
// * 16 + 15 = 127.
std::uint8_t pairAt(std::string_view digits, std::size_t i) {
  return static_cast<std::uint8_t>(hexDigit(digits[i]) * 16 + hexDigit(digits[i + 1]));
}

// Half to even, as the colour maths of the engine our texts were written for rounds.
std::uint32_t channel(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  // Capped before packing, or a larger value would spill into the neighbouring channel's bits.
  if (v >= 1.0f) return 255;
  return static_cast<std::uint32_t>(std::nearbyint(v * 255.0f));
}

}  // namespace

Color ColorAlgorithmConversion::hexToColor(std::string_view hex) {
  // No '#' is accepted here: "#FF0000" has seven characters and gives opaque black.
  if (hex.size() != 6 || !allHex(hex)) return {0, 0, 0, 1};
  return toColor({pairAt(hex, 0), pairAt(hex, 2), pairAt(hex, 4), 255});
}

bool ColorAlgorithmConversion::hexToColor(std::string_view hex, Color32& color, ColorType colorType) {
  // Set before the checks, so a false return leaves opaque black in `color`.
  color = {0, 0, 0, 255};
  if (hex.starts_with('#')) hex.remove_prefix(1);
  if ((hex.size() != 6 && hex.size() != 8) || !allHex(hex)) return false;
  if (colorType == ColorType::RGBA && hex.size() < 8) return false;
  color = {pairAt(hex, 0), pairAt(hex, 2), pairAt(hex, 4),
           colorType == ColorType::RGBA ? pairAt(hex, 6) : std::uint8_t{255}};
  return true;
}

std::uint32_t ColorAlgorithmConversion::colorRGBAToInt(Color c) {
  return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

std::string ColorAlgorithmConversion::colorToHex(Color color, ColorType colorType) {
  const std::uint32_t v = colorRGBAToInt(color);
  char buf[16];
  if (colorType == ColorType::RGB) {
    // The shift drops alpha: 0xFF8000FF becomes "#FF8000".
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(v >> 8));
  } else {
    std::snprintf(buf, sizeof buf, "#%08X", static_cast<unsigned>(v));
  }
  return buf;
}

Color ColorAlgorithmConversion::toColor(Color32 c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace mervalo

#include "platform/picture/letterbox.h"

#include <algorithm>
#include <cmath>

namespace mervalo {

Letterbox fitCanvas(Vec2 canvas, int outputW, int outputH) {
  if (canvas.x <= 0 || canvas.y <= 0 || outputW <= 0 || outputH <= 0) return {0, {}};
  const float scale = std::min(outputW / canvas.x, outputH / canvas.y);
  // Whole-pixel offsets keep textures drawn at their own size on pixel boundaries.
  const float x = std::floor((outputW - canvas.x * scale) / 2);
  const float y = std::floor((outputH - canvas.y * scale) / 2);
  return {scale, {x, y}};
}

}  // namespace mervalo

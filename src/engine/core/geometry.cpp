/*
 * Builds a rotation map from degrees; zero returns the default identity without any trigonometry.
 */
#include "engine/core/geometry.h"

#include <cmath>

namespace mervalo {

Affine Affine::rotateDegrees(float degrees) {
  if (degrees == 0) return {};
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace mervalo

/*
 * Shapes linear progress into a curve, pinning input outside 0..1 to exactly 0 or 1 so that
 * movements end on their target.
 */
#include "engine/anim/ease.h"

namespace mervalo {

float applyEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      // Both halves meet at 0.5 when t is 0.5.
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1 - u * u * u * u * u;
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      // Overshoots before settling: t = 0.5 gives about 1.09.
      return 1 + (s + 1) * -u * -u * -u + s * u * u;
    }
  }
  return t;
}

}  // namespace mervalo

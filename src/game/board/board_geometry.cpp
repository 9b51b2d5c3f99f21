/*
 * Tests two centred rectangles for overlap, with y pointing up.
 */
#include "game/board/board_geometry.h"

namespace mervalo {

bool rectBoundsColli(Vec2 pos1, Vec2 size1, Vec2 pos2, Vec2 size2) {
  // The cast truncates towards zero, so 10.5 becomes 10 and -10.5 becomes -10. The opposite edges
  // are derived from these truncated ones.
  const float left1 = static_cast<float>(static_cast<int>(pos1.x - size1.x / 2));
  const float top1 = static_cast<float>(static_cast<int>(pos1.y + size1.y / 2));
  const float left2 = static_cast<float>(static_cast<int>(pos2.x - size2.x / 2));
  const float top2 = static_cast<float>(static_cast<int>(pos2.y + size2.y / 2));
  return left2 + size2.x > left1 && left1 + size1.x > left2 && top2 - size2.y < top1 && top1 - size1.y < top2;
}

}  // namespace mervalo

// Public's board helpers draw from the process-wide source; the rules live in board_random / board_geometry.
#include "game/board/board_geometry.h"
#include "game/board/board_random.h"
#include "game/data/public.h"

namespace mervalo {

float Public::GetRandom(float min, float max, int _decimal) {
  return drawRandom(random(), min, max, _decimal);
}

float Public::getRandomRemove(float mini, float max, float removeNum, const std::vector<int>* removeArr) {
  return drawRandomRemove(random(), mini, max, removeNum, removeArr);
}

std::vector<int>& Public::ListShuffle(std::vector<int>& myList) { return shuffleList(random(), myList); }

bool Public::RectBoundsColli(Vec2 pos1, Vec2 size1, Vec2 pos2, Vec2 size2) {
  return rectBoundsColli(pos1, size1, pos2, size2);
}

}  // namespace mervalo

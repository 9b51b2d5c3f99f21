/*
 * Passes each call on to its counterpart in board_random or board_geometry with the arguments
 * unchanged and keeps no state of its own, so a rule changed there reaches the callers of these
 * names too.
 */
#include "game/board/board_helpers.h"

#include "game/board/board_geometry.h"
#include "game/board/board_random.h"

namespace mervalo {

float GetRandom(Random& random, float min, float max, int decimal) {
  return drawRandom(random, min, max, decimal);
}

float getRandomRemove(Random& random, float mini, float max, float removeNum,
                      const std::vector<int>* removeArr) {
  return drawRandomRemove(random, mini, max, removeNum, removeArr);
}

std::vector<int>& ListShuffle(Random& random, std::vector<int>& myList) {
  return shuffleList(random, myList);
}

bool RectBoundsColli(Vec2 pos1, Vec2 size1, Vec2 pos2, Vec2 size2) {
  return rectBoundsColli(pos1, size1, pos2, size2);
}

}  // namespace mervalo

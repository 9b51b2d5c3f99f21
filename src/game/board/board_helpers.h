// The board's draws and overlap test under the names the rest of the game calls them by (they were
// Public's). Each draws from the source it is given, so a seed replays; the rules live in board_random
// and board_geometry.
#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace mervalo {

class Random;

float GetRandom(Random& random, float min, float max, int decimal);
float getRandomRemove(Random& random, float mini, float max, float removeNum,
                      const std::vector<int>* removeArr);
std::vector<int>& ListShuffle(Random& random, std::vector<int>& myList);
// Centre positions and sizes of two tile images, in the board's local units.
bool RectBoundsColli(Vec2 pos1, Vec2 size1, Vec2 pos2, Vec2 size2);

}  // namespace mervalo

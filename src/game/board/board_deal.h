// The deal of a level: which picture each layout slot gets, every picture a multiple of three times.
#pragma once

#include <vector>

namespace mervalo {

class Random;

// The highest picture index a tile can show; a level deals at most this many + 1 distinct pictures.
inline constexpr int kMaxPicture = 16;

// Draws `typeCount` distinct pictures, adds extra triples cycling through them until there are
// slotCount / 3 triples, lays each out three times and shuffles. The length differs from `slotCount`
// when the level's numbers do not fit; the caller checks. `typeCount` must be 1..kMaxPicture + 1.
std::vector<int> dealColorType(Random& random, int slotCount, int typeCount);

}  // namespace mervalo

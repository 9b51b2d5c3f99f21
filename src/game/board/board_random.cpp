/*
 * Turns a source of values in [0, 1) into whole or decimal draws, draws with exclusions and an
 * in-place shuffle. All of them go through drawRandom, so the number and order of calls decide
 * what a seed replays.
 */
#include "game/board/board_random.h"

#include <algorithm>
#include <cmath>

#include "engine/services/random.h"

namespace mervalo {
namespace {

bool isExcluded(int value, float removeNum, const std::vector<int>* removeArr) {
  // A negative removeNum turns this test off.
  if (removeNum >= 0 && static_cast<float>(value) == removeNum) return true;
  return removeArr && std::find(removeArr->begin(), removeArr->end(), value) != removeArr->end();
}

}  // namespace

float drawRandom(Random& random, float min, float max, int decimal) {
  const double r = random.next01();
  // The + 1.0 lets max itself come up: for 0..6, r = 0.5 gives 3 and r = 0.99 gives 6.
  if (decimal <= 0) return static_cast<float>(std::floor((max - min + 1.0) * r + min));
  const double p = std::pow(10.0, decimal);
  return static_cast<float>(std::floor(p * min + r * (p * max - p * min + 1.0)) / p);
}

float drawRandomRemove(Random& random, float mini, float max, float removeNum,
                       const std::vector<int>* removeArr) {
  // The draws only ever give floor(mini) .. floor(max) (or floor(mini) for an empty range).
  const int lo = static_cast<int>(std::floor(mini));
  const int hi = std::max(lo, static_cast<int>(std::floor(max)));
  bool anyAllowed = false;
  for (int v = lo; v <= hi && !anyAllowed; ++v) anyAllowed = !isExcluded(v, removeNum, removeArr);
  if (!anyAllowed) return mini - 1;
  for (;;) {
    const float value = drawRandom(random, mini, max, 0);
    if (!isExcluded(static_cast<int>(value), removeNum, removeArr)) return value;
  }
}

std::vector<int>& shuffleList(Random& random, std::vector<int>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    // Takes one draw per position even when the partner is itself, so n entries advance the source
    // n times.
    const int j = static_cast<int>(drawRandom(random, 0, static_cast<float>(count - 1), 0));
    if (j != i) std::swap(list[i], list[j]);
  }
  return list;
}

}  // namespace mervalo

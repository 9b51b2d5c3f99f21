// The board's random draws, on an explicit source so a seed replays a deal exactly. `Public`'s helpers
// forward here with the process-wide source; the solver tool runs many boards side by side with their own.
#pragma once

#include <vector>

namespace mervalo {

class Random;

// One draw of [0, 1). Whole numbers min..max for `decimal` <= 0, else multiples of 10^-decimal.
float drawRandom(Random& random, float min, float max, int decimal);

// Whole numbers from mini..max, drawn again until not `removeNum` (when >= 0) and not in `removeArr`.
// When every value is excluded it returns mini - 1 without drawing (the caller's bug, but never a hang).
float drawRandomRemove(Random& random, float mini, float max, float removeNum,
                       const std::vector<int>* removeArr);

// Every position swaps with a partner drawn over the whole list (not Fisher-Yates).
std::vector<int>& shuffleList(Random& random, std::vector<int>& list);

}  // namespace mervalo

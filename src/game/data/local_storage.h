// The player record kept between runs.
#pragma once

#include <vector>

#include "game/data/stored_keys.h"

namespace mervalo {

struct LocalStorage {
  int MaxLevel = key::MaxLevel.first;
  std::vector<int> LevelStar;
  int Gold = key::Gold.first;
  int Spirit = key::Spirit.first;
};

}  // namespace mervalo

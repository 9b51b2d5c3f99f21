// The player record kept between runs.
#pragma once

#include <vector>

namespace mervalo {

struct LocalStorage {
  int MaxLevel = 0;
  std::vector<int> LevelStar;
  int Gold = 0;
  int Spirit = 20;
};

}  // namespace mervalo

// The one process-wide state object: the player record, the loaded layouts and currency table, and flags.
#pragma once

#include <vector>

#include "game/board/level_info.h"
#include "game/economy/more_country_money.h"

namespace mervalo {

class Public {
 public:
  static Public& Instance();

  std::vector<LevelInfoRoot> LevelInfo;
  std::vector<MoreCountryMoney> MoneyInfo;
};

}  // namespace mervalo

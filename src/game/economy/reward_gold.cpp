/*
 * Draws a win's gold, 15 to 25, from the caller's generator.
 */
#include "game/economy/reward_gold.h"

#include "game/board/board_random.h"

namespace mervalo {

int drawRewardGold(Random& random) {
  return static_cast<int>(drawRandom(random, kRewardGoldMin, kRewardGoldMax, 0));
}

}  // namespace mervalo

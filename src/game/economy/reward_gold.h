// The gold a win pays (before a video triples it): a whole number drawn from the game's seeded source, so
// a seed replays the same reward.
#pragma once

namespace mervalo {

class Random;

inline constexpr int kRewardGoldMin = 15;
inline constexpr int kRewardGoldMax = 25;

// One draw from kRewardGoldMin to kRewardGoldMax, both included.
int drawRewardGold(Random& random);

}  // namespace mervalo

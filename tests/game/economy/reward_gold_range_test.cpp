// The win's gold over many seeds: every draw within 15..25 and both ends reached, so a range one too wide
// or one too narrow shows, whichever seed a single test happens to use.
#include "game/economy/reward_gold.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "../root/game_scene_fixture.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/random.h"
#include "game/data/public.h"
#include "game/economy/tips_result.h"
#include "game/services/tips.h"

namespace mervalo {
namespace {

constexpr std::uint64_t kSeeds = 500;

TEST(RewardGold, EveryDrawOverManySeedsLiesFrom15To25AndBothEndsAreReached) {
  std::set<int> drawn;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    Random random(seed);
    const int gold = drawRewardGold(random);
    ASSERT_GE(gold, 15) << "seed " << seed;
    ASSERT_LE(gold, 25) << "seed " << seed;
    drawn.insert(gold);
  }
  EXPECT_TRUE(drawn.contains(15));
  EXPECT_TRUE(drawn.contains(25));
  EXPECT_EQ(drawn.size(), 11u) << "every amount between can be won too";
}

// The dialog's gold is that draw, from the game's own source, at each opening.
class RewardGoldInTheDialog : public testing::GameSceneTest {};

TEST_F(RewardGoldInTheDialog, TheRewardDialogDrawsItsGoldFromTheGamesSource) {
  bootToMenu();
  auto* dialog = static_cast<TipsResult*>(tips().TipsResult);
  ASSERT_NE(dialog, nullptr);
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    random.reseed(seed);
    Random mirror(seed);
    dialog->show();
    EXPECT_EQ(dialog->RandomGold, drawRewardGold(mirror)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace mervalo

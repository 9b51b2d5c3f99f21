#include <gtest/gtest.h>

#include <vector>

#include "engine/services/random.h"
#include "game/board/board_random.h"
#include "game/data/public.h"

namespace mervalo {
namespace {

// Public's helpers draw from the bound source exactly as the board's own draws do, so a seed replays.
TEST(PublicBoardHelpers, DrawFromTheBoundSourceLikeTheBoard) {
  Random bound(123), mirror(123);
  Public& p = Public::Instance();
  p.bind(nullptr, &bound, nullptr);

  EXPECT_EQ(p.GetRandom(15, 25, 0), drawRandom(mirror, 15, 25, 0));
  EXPECT_EQ(p.GetRandom(0, 1, 2), drawRandom(mirror, 0, 1, 2));
  const std::vector<int> removed = {1, 3};
  EXPECT_EQ(p.getRandomRemove(0, 4, 2, &removed), drawRandomRemove(mirror, 0, 4, 2, &removed));
  std::vector<int> a = {1, 2, 3, 4, 5}, b = a;
  EXPECT_EQ(&p.ListShuffle(a), &a);
  EXPECT_EQ(a, shuffleList(mirror, b));
  EXPECT_EQ(bound.next01(), mirror.next01());

  EXPECT_TRUE(Public::RectBoundsColli({850, 850}, {100, 100}, {751, 850}, {100, 100}));
  EXPECT_FALSE(Public::RectBoundsColli({850, 850}, {100, 100}, {750, 850}, {100, 100}));
  p.reset();
}

}  // namespace
}  // namespace mervalo

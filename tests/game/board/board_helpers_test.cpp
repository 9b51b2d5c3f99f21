#include <gtest/gtest.h>

#include <vector>

#include "engine/services/random.h"
#include "game/board/board_helpers.h"
#include "game/board/board_random.h"

namespace mervalo {
namespace {

// The helpers draw from the given source exactly as the board's own draws do, so a seed replays.
TEST(BoardHelpers, DrawFromTheGivenSourceLikeTheBoard) {
  Random bound(123), mirror(123);

  EXPECT_EQ(GetRandom(bound, 15, 25, 0), drawRandom(mirror, 15, 25, 0));
  EXPECT_EQ(GetRandom(bound, 0, 1, 2), drawRandom(mirror, 0, 1, 2));
  const std::vector<int> removed = {1, 3};
  EXPECT_EQ(getRandomRemove(bound, 0, 4, 2, &removed), drawRandomRemove(mirror, 0, 4, 2, &removed));
  std::vector<int> a = {1, 2, 3, 4, 5}, b = a;
  EXPECT_EQ(&ListShuffle(bound, a), &a);
  EXPECT_EQ(a, shuffleList(mirror, b));
  EXPECT_EQ(bound.next01(), mirror.next01());

  EXPECT_TRUE(RectBoundsColli({850, 850}, {100, 100}, {751, 850}, {100, 100}));
  EXPECT_FALSE(RectBoundsColli({850, 850}, {100, 100}, {750, 850}, {100, 100}));
}

}  // namespace
}  // namespace mervalo

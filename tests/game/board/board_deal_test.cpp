/*
 * Checks dealColorType on its own, without a board: how often each picture occurs, what impossible
 * requests return, and that a seed fixes the result. The counts are compared as sorted lists,
 * because the seed decides which pictures are drawn and which get the extra triples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/services/random.h"
#include "game/board/board_deal.h"

namespace mervalo {
namespace {

// Also checks that each picture lies in 0..kMaxPicture; those checks record a failure but let the
// count finish.
std::vector<int> sortedCounts(const std::vector<int>& deal) {
  std::map<int, int> counts;
  for (int picture : deal) ++counts[picture];
  std::vector<int> result;
  for (auto [picture, count] : counts) {
    EXPECT_GE(picture, 0);
    EXPECT_LE(picture, kMaxPicture);
    result.push_back(count);
  }
  std::sort(result.begin(), result.end());
  return result;
}

struct DealCase {
  int slots, types;
  std::vector<int> counts;  // how often each distinct picture occurs, sorted
};

TEST(BoardDeal_Counts, EveryPictureAMultipleOfThreeWithExtraTriplesCycling) {
  // For 60 slots and 3 pictures there are 20 triples: one each, then 17 extras, which make five
  // full cycles and two more. That gives 6, 7 and 7 triples, or 18, 21 and 21 tiles.
  const DealCase cases[] = {
      {9, 3, {3, 3, 3}},
      {12, 2, {6, 6}},
      // Three extra triples: both pictures once in the first cycle, the third starts a new one.
      {15, 2, {6, 9}},
      {3, 1, {3}},
      {51, 17, std::vector<int>(17, 3)},
      {60, 3, {18, 21, 21}},
  };
  for (const DealCase& c : cases) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      Random random(seed);
      const std::vector<int> deal = dealColorType(random, c.slots, c.types);
      ASSERT_EQ(deal.size(), static_cast<std::size_t>(c.slots)) << c.slots << "/" << c.types;
      ASSERT_EQ(sortedCounts(deal), c.counts) << c.slots << "/" << c.types << " seed " << seed;
    }
  }
}

TEST(BoardDeal_Counts, MorePicturesThanTriplesGivesALongerDeal) {
  Random random(1);
  EXPECT_EQ(dealColorType(random, 12, 5).size(), 15u);
}

TEST(BoardDeal_Counts, PictureCountsNoDrawCanSatisfyGiveNoDeal) {
  Random random(1);
  EXPECT_TRUE(dealColorType(random, 54, 18).empty());
  EXPECT_TRUE(dealColorType(random, 9, 0).empty());
}

TEST(BoardDeal_Replay, SameSeedSameDeal) {
  Random a(77), b(77);
  const std::vector<int> first = dealColorType(a, 90, 11);
  EXPECT_EQ(first, dealColorType(b, 90, 11));
  // The first call moved the generator on, so a second deal from it differs.
  EXPECT_NE(first, dealColorType(a, 90, 11));
}

}  // namespace
}  // namespace mervalo

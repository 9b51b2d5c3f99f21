/*
 * Checks random draws and rectangle geometry against values the tests work out themselves. The
 * draw and shuffle tests copy the seeded generator, take the next fraction from the copy and
 * compute the result by formula, then let the real function use the original. Both must stand at
 * the same point before the call, or the expected values belong to another draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/services/random.h"
#include "game/board/board_geometry.h"
#include "game/board/board_random.h"

namespace mervalo {
namespace {

struct DrawCase {
  float min, max;
  int decimal;
};

TEST(BoardRandom_Draw, FollowsTheFormulaForTheDrawnFraction) {
  const DrawCase cases[] = {{0, 0, 0}, {15, 25, 0}, {0, 16, 0}, {-3, 3, 0}, {1, 2, 1}, {0.5f, 1.5f, 2}};
  Random random(42);
  for (const DrawCase& c : cases) {
    for (int n = 0; n < 200; ++n) {
      Random probe = random;
      const double r = probe.next01();
      double expected;
      if (c.decimal <= 0) {
        // The added 1 makes the upper end reachable: for 15 to 25, a fraction of 0.99 gives
        // floor(11 * 0.99 + 15) = 25.
        expected = std::floor((c.max - c.min + 1.0) * r + c.min);
      } else {
        const double p = std::pow(10.0, c.decimal);
        // One decimal turns 1 to 2 into whole numbers from 10 to 20: a fraction of 0.5 gives
        // floor(10 + 5.5) / 10 = 1.5.
        expected = std::floor(p * c.min + r * (p * c.max - p * c.min + 1.0)) / p;
      }
      const float value = drawRandom(random, c.min, c.max, c.decimal);
      ASSERT_FLOAT_EQ(value, static_cast<float>(expected));
      ASSERT_GE(value, c.min);
      ASSERT_LE(value, c.max);
    }
  }
}

TEST(BoardRandom_Draw, ZeroToZeroIsAlwaysZero) {
  Random random(3);
  for (int n = 0; n < 50; ++n) EXPECT_EQ(drawRandom(random, 0, 0, 0), 0.0f);
}

TEST(BoardRandom_Remove, NeverGivesAnExcludedValue) {
  Random random(9);
  const std::vector<int> removed = {0, 1, 2, 4};
  for (int n = 0; n < 200; ++n) {
    // The list leaves 3 and 5, and the fourth argument rules out 3 as well, so 5 is the sole
    // answer.
    const int v = static_cast<int>(drawRandomRemove(random, 0, 5, 3, &removed));
    ASSERT_TRUE(v == 5) << v;
  }
}

TEST(BoardRandom_Remove, AllValuesExcludedReturnsBelowTheRangeWithoutDrawing) {
  Random random(9);
  const Random before = random;
  const std::vector<int> removed = {0, 1, 2};
  EXPECT_EQ(drawRandomRemove(random, 0, 2, -1, &removed), -1.0f);
  // Equal next fractions show that the call took nothing from the generator.
  Random a = before, b = random;
  EXPECT_EQ(a.next01(), b.next01());
}

TEST(BoardRandom_Shuffle, SwapsEachPositionWithADrawnPartner) {
  Random random(5);
  Random probe = random;
  std::vector<int> expected = {10, 11, 12, 13, 14, 15};
  for (int i = 0; i < 6; ++i) {
    // The partner comes from all six positions, i included, not just from those still to come.
    const int j = static_cast<int>(std::floor(6 * probe.next01()));
    std::swap(expected[i], expected[j]);
  }
  std::vector<int> list = {10, 11, 12, 13, 14, 15};
  EXPECT_EQ(&shuffleList(random, list), &list);
  EXPECT_EQ(list, expected);
}

struct OverlapCase {
  const char* name;
  Vec2 pos1, size1, pos2, size2;
  bool overlap;
};

TEST(BoardGeometry_RectBoundsColli, StrictOverlapOnTruncatedEdges) {
  const Vec2 tile{100, 100};
  const OverlapCase cases[] = {
      {"same place", {0, 0}, tile, {0, 0}, tile, true},
      {"99 apart sideways", {850, 850}, tile, {751, 850}, tile, true},
      {"100 apart sideways: edges touch", {850, 850}, tile, {750, 850}, tile, false},
      {"99 apart upwards", {0, 0}, tile, {0, 99}, tile, true},
      {"100 apart downwards: edges touch", {0, 0}, tile, {0, -100}, tile, false},
      {"corner over corner", {0, 0}, tile, {60, 60}, tile, true},
      {"touching corners only", {0, 0}, tile, {100, 100}, tile, false},
      {"small inside large", {0, 0}, {300, 300}, {40, -40}, {20, 20}, true},
      {"edges are truncated towards zero first", {0.1f, 0}, tile, {100.2f, 0}, tile, true},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(rectBoundsColli(c.pos1, c.size1, c.pos2, c.size2), c.overlap) << c.name;
    // Overlap must not depend on which rectangle is passed first.
    EXPECT_EQ(rectBoundsColli(c.pos2, c.size2, c.pos1, c.size1), c.overlap) << c.name << " (swapped)";
  }
}

TEST(BoardGeometry_SlotPosition, LargerLayoutValuesMoveLeftAndDown) {
  // Each axis is 850 minus the layout value: 850 - 900 = -50 and 850 - 1000 = -150.
  EXPECT_EQ(slotLocalPosition(0, 0), (Vec2{850, 850}));
  EXPECT_EQ(slotLocalPosition(900, 1000), (Vec2{-50, -150}));
}

}  // namespace
}  // namespace mervalo

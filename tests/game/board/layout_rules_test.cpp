#include "game/board/layout_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/board/board_geometry.h"

namespace mervalo {
namespace {

// A tile of 120 x 130 well inside the board, at the given layer.
LevelInfoDataItem tileAt(int layer, int x = 850, int y = 735) { return {120, 130, x, y, layer, 0}; }

LevelInfoRoot levelOf(std::vector<LevelInfoDataItem> slots, int pictures) {
  return {std::move(slots), pictures};
}

// Sorting comes first because std::unique drops only neighbouring duplicates. A rule appears once
// however many slots broke it, and expected lists must be alphabetical: "picture-count" before
// "tile-count".
std::vector<std::string> rulesBroken(const LevelInfoRoot& level) {
  std::vector<std::string> rules;
  for (const auto& v : checkLayoutRules(level)) rules.push_back(v.rule);
  std::sort(rules.begin(), rules.end());
  rules.erase(std::unique(rules.begin(), rules.end()), rules.end());
  return rules;
}

struct RuleCase {
  const char* name;
  LevelInfoRoot level;
  std::vector<std::string> broken;
};

// Nine tiles make 3 triples, so 3 pictures pass and 4 fail. 54 tiles make 18 triples, enough for
// 18 pictures, so that case fails on the cap of seventeen alone. 102 tiles are 34 triples, which
// leaves layer-size as the one broken rule.
TEST(LayoutRules, ReportsEachBrokenRuleAndNothingElse) {
  const std::vector<LevelInfoDataItem> nine(9, tileAt(0));
  auto twoLayers = nine;
  twoLayers[8].zOrder = 1;
  auto gap = nine;
  gap[8].zOrder = 2;
  auto tooDeep = nine;
  tooDeep[0].zOrder = 4;
  auto negative = nine;
  negative[3].zOrder = -1;
  const RuleCase cases[] = {
      {"nineTilesThreePictures", levelOf(nine, 3), {}},
      {"twoLayersFromTop", levelOf(twoLayers, 1), {}},
      {"empty", levelOf({}, 1), {"picture-count", "tile-count"}},
      {"notTriples", levelOf(std::vector<LevelInfoDataItem>(10, tileAt(0)), 3), {"tile-count"}},
      {"tooManyPicturesForTiles", levelOf(nine, 4), {"picture-count"}},
      {"noPictures", levelOf(nine, 0), {"picture-count"}},
      {"moreThanSeventeen", levelOf(std::vector<LevelInfoDataItem>(54, tileAt(0)), 18), {"picture-count"}},
      {"layerSkipped", levelOf(gap, 3), {"layer-gap"}},
      {"layerAboveThree", levelOf(tooDeep, 3), {"layer-range"}},
      {"negativeLayer", levelOf(negative, 3), {"layer-range"}},
      {"hundredAndTwoInOneLayer",
       levelOf(std::vector<LevelInfoDataItem>(102, tileAt(0)), 17),
       {"layer-size"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rulesBroken(c.level), c.broken);
  }
}

// Shipped data must keep every rule; a layout that breaks only the layer rules still plays.
TEST(LayoutRules, TheBoardBuildsWhatTheDataRulesRefuse) {
  const std::vector<LevelInfoDataItem> nine(9, tileAt(0));
  auto gap = nine;
  gap[8].zOrder = 2;
  auto tooDeep = nine;
  tooDeep.push_back(tileAt(4));
  // 101 tiles on layer 0 and 2 on layer 1 make 103, not a multiple of three, hence tile-count
  // beside layer-size.
  auto crowded = std::vector<LevelInfoDataItem>(101, tileAt(0));
  crowded.push_back(tileAt(1));
  crowded.push_back(tileAt(1));
  const RuleCase cases[] = {
      {"layerSkipped", levelOf(gap, 3), {"layer-gap"}},
      {"layerAboveThree", levelOf(tooDeep, 3), {"layer-range", "tile-count"}},
      {"hundredAndOneInOneLayer", levelOf(crowded, 17), {"layer-size", "tile-count"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rulesBroken(c.level), c.broken);
    // Starts non-empty so the check below proves that canBuildBoard clears the text on success.
    std::string why = "untouched";
    EXPECT_TRUE(canBuildBoard(&c.level, &why));
    EXPECT_EQ(why, "");
  }
}

// x and y are the tile's centre, and touching a limit counts as inside: 380 - 60 = 320 and 1320 +
// 60 = 1380 across, 235 - 65 = 170 and 1235 + 65 = 1300 down. Halves must not be truncated: 121 /
// 2 cut to 60 would let x = 380 pass.
TEST(LayoutRules, BoardAreaHoldsTheWholeRectangle) {
  struct Case {
    LevelInfoDataItem slot;
    bool inside;
  };
  const Case cases[] = {
      {{120, 130, 380, 235, 0, 0}, true},    // touches the left-top corner of the area (layout units)
      {{120, 130, 1320, 1235, 0, 0}, true},  // touches the right-bottom corner
      {{120, 130, 379, 735, 0, 0}, false},   // one unit past x minimum
      {{120, 130, 1321, 735, 0, 0}, false},  // one unit past x maximum
      {{120, 130, 850, 234, 0, 0}, false},   // into the top bar
      {{120, 130, 850, 1236, 0, 0}, false},  // into the tray
      {{121, 131, 381, 236, 0, 0}, true},    // odd sizes: 381 - 60.5 = 320.5
      {{121, 131, 380, 735, 0, 0}, false},   // 380 - 60.5 = 319.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot.x << "," << c.slot.y << " " << c.slot.width << "x"
                                    << c.slot.height);
    EXPECT_EQ(insideBoardArea(c.slot), c.inside);
    // Two tiles that keep the rules complete the triple, so the tile under test is slot 2, counted
    // from zero, and only its position can break a rule.
    auto slots = std::vector<LevelInfoDataItem>(2, tileAt(0));
    slots.push_back(c.slot);
    const auto found = checkLayoutRules(levelOf(slots, 1));
    EXPECT_EQ(found.empty(), c.inside);
    if (!found.empty()) {
      EXPECT_EQ(found[0].slot, 2);
    }
  }
}

TEST(LayoutRules, ZeroSizedTileIsReported) {
  auto slots = std::vector<LevelInfoDataItem>(3, tileAt(0));
  slots[1].width = 0;
  const auto found = checkLayoutRules(levelOf(slots, 1));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].rule, "tile-size");
  EXPECT_EQ(found[0].message(), "slot 1: tile-size: 0 x 130");
}

// The panel's inside is the board area less the rim; a heap over the rim is named with how far it reaches.
TEST(LayoutRules, ThePanelsInsideKeepsTilesOffTheRim) {
  EXPECT_EQ(kPanelInside.minX, 384);
  EXPECT_EQ(kPanelInside.maxX, 1316);
  EXPECT_EQ(kPanelInside.minY, 209);
  EXPECT_EQ(kPanelInside.maxY, 1261);
  struct Case {
    LevelInfoDataItem slot;
    bool inside;
  };
  const Case cases[] = {
      {{110, 120, 439, 269, 0, 0}, true},    // touches the top-left corner of the inside
      {{110, 120, 1261, 1201, 0, 0}, true},  // touches the bottom-right corner
      {{110, 120, 438, 735, 0, 0}, false},   // one unit onto the rim
      {{110, 120, 1262, 735, 0, 0}, false},
      {{110, 120, 850, 268, 0, 0}, false},
      {{110, 120, 850, 1202, 0, 0}, false},
      {{110, 120, 410, 735, 0, 0}, false},  // inside the board area, over the rim
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot.x << "," << c.slot.y);
    EXPECT_EQ(insidePanel(c.slot), c.inside);
    const LevelInfoRoot level = levelOf({tileAt(0), tileAt(0), c.slot}, 1);
    EXPECT_EQ(overTheRim(level).empty(), c.inside) << overTheRim(level);
  }
  const LevelInfoRoot wide = levelOf({{110, 120, 355, 735, 0, 0}, {110, 120, 1345, 735, 0, 0}, tileAt(0)}, 1);
  EXPECT_EQ(overTheRim(wide),
            "panel-rim: 2 tiles over the board's rim: the heap spans x 300..1400, y 670..800 (layout units), "
            "the panel's inside x 384..1316, y 209..1261");
}

}  // namespace
}  // namespace mervalo

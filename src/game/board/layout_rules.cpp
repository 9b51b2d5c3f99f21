/*
 * Judges level layouts in two ways. checkLayoutRules tests the data as written and collects every
 * violation, while planBoard leaves out slots that cannot be used and refuses only if the rest
 * cannot be dealt. A layout can therefore break the rules and still be built: ten tiles with one
 * on layer 7 fail two rules, yet nine tiles remain for up to three pictures.
 */
#include "game/board/layout_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "game/board/board_deal.h"
#include "game/board/board_geometry.h"

namespace mervalo {

static_assert(kMaxPictures == kMaxPicture + 1, "the rules and the deal must agree on the picture count");

namespace {

std::string slotsWord(int n) { return std::to_string(n) + (n == 1 ? " slot" : " slots"); }
std::string tilesWord(int n) { return std::to_string(n) + (n == 1 ? " tile" : " tiles"); }

// "layer 4: 2, layer 9: 1"; a layout could name thousands of layers, so the line stops after a few.
std::string perLayerText(const std::map<int, int>& counts) {
  constexpr int kShown = 4;
  std::string text;
  int shown = 0;
  for (const auto& [layer, count] : counts) {
    // The test comes before the increment, so four layers are printed in full and the dots appear
    // only when there is a fifth. The map is ordered, so the lowest layer numbers are the ones
    // shown.
    if (shown++ == kShown) return text + ", ...";
    text += (text.empty() ? "" : ", ") + std::string("layer ") + std::to_string(layer) + ": " +
            std::to_string(count);
  }
  return text;
}

}  // namespace

std::string LayoutViolation::message() const {
  // Slot -1 marks a rule about the whole layout and gets no prefix; slot 0 is a real slot. A text
  // reads "slot 5: layer-range: layer 7 is outside 0..3".
  std::string text = slot >= 0 ? "slot " + std::to_string(slot) + ": " : std::string();
  return text + rule + ": " + detail;
}

// A tile that touches the border counts as inside. At x 60 and width 115 the left edge is 2.5,
// compared here as 120 - 115 = 5, where an integer half would give 3. The wide type keeps the
// doubling from overflowing.
bool insideBoardArea(const LevelInfoDataItem& slot) {
  // Doubled to keep odd sizes exact: x - w/2 >= min  <=>  2x - w >= 2 min.
  const long long x2 = 2LL * slot.x;
  const long long y2 = 2LL * slot.y;
  return x2 - slot.width >= 2LL * kBoardMinX && x2 + slot.width <= 2LL * kBoardMaxX &&
         y2 - slot.height >= 2LL * kBoardMinY && y2 + slot.height <= 2LL * kBoardMaxY;
}

// This is the same test against the inside of the panel's rim. It feeds only overTheRim, so a tile
// on the rim is no violation in checkLayoutRules.
bool insidePanel(const LevelInfoDataItem& slot) {
  const long long x2 = 2LL * slot.x;
  const long long y2 = 2LL * slot.y;
  return x2 - slot.width >= 2LL * kPanelInside.minX && x2 + slot.width <= 2LL * kPanelInside.maxX &&
         y2 - slot.height >= 2LL * kPanelInside.minY && y2 + slot.height <= 2LL * kPanelInside.maxY;
}

std::string overTheRim(const LevelInfoRoot& level) {
  int over = 0;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const LevelInfoDataItem& s : level.data) {
    const double l = s.x - s.width / 2.0, r = s.x + s.width / 2.0;
    const double t = s.y - s.height / 2.0, b = s.y + s.height / 2.0;
    // The first tile sets the span. Starting from the zeros would pull it to the origin: tiles
    // between x 100 and 300 would be reported as 0..300.
    if (&s == &level.data.front()) minX = l, maxX = r, minY = t, maxY = b;
    minX = std::min(minX, l), maxX = std::max(maxX, r), minY = std::min(minY, t), maxY = std::max(maxY, b);
    over += insidePanel(s) ? 0 : 1;
  }
  if (over == 0) return {};
  // Rounds down, also below zero: -57.5 becomes -58, where the cast alone would give -57.
  const auto n = [](double v) { return std::to_string(static_cast<long long>(std::floor(v))); };
  return "panel-rim: " + std::to_string(over) + " tiles over the board's rim: the heap spans x " + n(minX) +
         ".." + n(maxX) + ", y " + n(minY) + ".." + n(maxY) + " (layout units), the panel's inside x " +
         std::to_string(kPanelInside.minX) + ".." + std::to_string(kPanelInside.maxX) + ", y " +
         std::to_string(kPanelInside.minY) + ".." + std::to_string(kPanelInside.maxY);
}

std::vector<LayoutViolation> checkLayoutRules(const LevelInfoRoot& level) {
  std::vector<LayoutViolation> found;
  const int n = static_cast<int>(level.data.size());
  // Zero needs its own test because it passes as a multiple of 3.
  if (n == 0 || n % 3 != 0) {
    found.push_back({"tile-count", -1, std::to_string(n) + " tiles is not a positive multiple of 3"});
  }
  // Each picture needs at least one triple, so 9 tiles allow at most 3 pictures.
  if (level.TypeCount < 1 || level.TypeCount > kMaxPictures || level.TypeCount > n / 3) {
    found.push_back({"picture-count", -1,
                     "ColorType " + std::to_string(level.TypeCount) + " is outside 1.." +
                         std::to_string(kMaxPictures) + " or above " + std::to_string(n / 3) +
                         " (tiles / 3)"});
  }
  std::array<int, kMaxLayers> perLayer{};
  for (int k = 0; k < n; ++k) {
    const auto& s = level.data[k];
    if (s.zOrder < 0 || s.zOrder >= kMaxLayers) {
      found.push_back({"layer-range", k, "layer " + std::to_string(s.zOrder) + " is outside 0..3"});
    } else {
      // Only layers in range are counted, which keeps the index inside the array.
      ++perLayer[s.zOrder];
    }
    if (s.width <= 0 || s.height <= 0) {
      // The area test runs only for a real size, so a slot gets one of these two reports, not
      // both.
      found.push_back({"tile-size", k, std::to_string(s.width) + " x " + std::to_string(s.height)});
    } else if (!insideBoardArea(s)) {
      found.push_back({"board-area", k,
                       "tile at " + std::to_string(s.x) + ", " + std::to_string(s.y) + " size " +
                           std::to_string(s.width) + " x " + std::to_string(s.height) +
                           " leaves the board area"});
    }
  }
  // Each used layer is compared with the one directly below. If only layers 0 and 3 are used, the
  // single report is for layer 3 over the empty layer 2.
  for (int layer = 1; layer < kMaxLayers; ++layer) {
    if (perLayer[layer] > 0 && perLayer[layer - 1] == 0) {
      found.push_back({"layer-gap", -1,
                       "layer " + std::to_string(layer) + " is used but layer " + std::to_string(layer - 1) +
                           " is empty"});
    }
  }
  for (int layer = 0; layer < kMaxLayers; ++layer) {
    if (perLayer[layer] > kMaxSlotsPerLayer) {
      found.push_back(
          {"layer-size", -1,
           "layer " + std::to_string(layer) + " has " + std::to_string(perLayer[layer]) + " tiles"});
    }
  }
  return found;
}

BoardPlan planBoard(const LevelInfoRoot* level) {
  BoardPlan plan;
  if (!level) {
    plan.refusal = BoardPlan::Refusal::NoLayout;
    plan.why = "there is no layout for this level";
    return plan;
  }
  std::array<int, kMaxLayers> perLayer{};
  std::map<int, int> outside;  // slots by layer
  for (int k = 0; k < static_cast<int>(level->data.size()); ++k) {
    const int z = level->data[static_cast<std::size_t>(k)].zOrder;
    if (z < 0 || z >= kMaxLayers) {
      ++outside[z];
      ++plan.outsideLayers;
      continue;
    }
    // The counter goes on past the limit because the surplus is worked out from it later: 103
    // slots on a layer limited to 100 drop the last three in data order and give 103 - 100 = 3.
    if (++perLayer[static_cast<std::size_t>(z)] > kMaxSlotsPerLayer) {
      ++plan.pastFullLayer;
      continue;
    }
    // These are indices into the layout's data, not renumbered after an omission, so a plan may
    // hold 0, 1, 3.
    plan.slots.push_back(k);
  }
  if (plan.outsideLayers > 0)
    plan.omissions.push_back("level layout: left out " + slotsWord(plan.outsideLayers) +
                             " with a layer outside 0..3 (" + perLayerText(outside) + ")");
  if (plan.pastFullLayer > 0) {
    std::map<int, int> past;
    for (int z = 0; z < kMaxLayers; ++z)
      if (perLayer[static_cast<std::size_t>(z)] > kMaxSlotsPerLayer)
        past[z] = perLayer[static_cast<std::size_t>(z)] - kMaxSlotsPerLayer;
    plan.omissions.push_back("level layout: left out " + slotsWord(plan.pastFullLayer) +
                             " beyond the first 100 of a layer (" + perLayerText(past) + ")");
  }

  // From here on only the slots that were kept count, unlike in checkLayoutRules.
  const int n = static_cast<int>(plan.slots.size());
  const int types = level->TypeCount;
  const int leftOut = plan.outsideLayers + plan.pastFullLayer;
  const std::string after = leftOut > 0 ? " (after leaving out " + std::to_string(leftOut) + ")" : "";
  // The first failing test decides the refusal. The picture count comes first, so the comparison
  // with the triples below deals only with counts in range.
  if (types < 1 || types > kMaxPictures) {
    plan.refusal = BoardPlan::Refusal::PictureCount;
    plan.why = "ColorType " + std::to_string(types) + " is outside 1.." + std::to_string(kMaxPictures);
  } else if (n == 0) {
    plan.refusal = BoardPlan::Refusal::Deal;
    plan.why = "it has no tile to build" + after;
  } else if (n % 3 != 0) {
    plan.refusal = BoardPlan::Refusal::Deal;
    plan.why = tilesWord(n) + after + " cannot be dealt in triples";
  } else if (types > n / 3) {
    // Three pictures with 6 tiles are refused: 6 / 3 = 2, and the text asks for 3 * 3 = 9.
    plan.refusal = BoardPlan::Refusal::Deal;
    plan.why = "ColorType " + std::to_string(types) + " needs at least " + std::to_string(3 * types) +
               " tiles, it has " + std::to_string(n) + after;
  }
  // A refused plan gives up its slots but keeps its omissions and counts, so what was left out can
  // still be reported.
  if (!plan.buildable()) plan.slots.clear();
  return plan;
}

bool canBuildBoard(const LevelInfoRoot* level, std::string* why) {
  BoardPlan plan = planBoard(level);
  if (why) *why = std::move(plan.why);
  return plan.buildable();
}

}  // namespace mervalo

// What the board needs of a level layout: whole triples, a dealable picture count, layers 0..3 used from
// the top without gaps, at most 100 slots a layer, and every tile inside the board area. Shipped layouts
// keep all of it; at run time the board builds what it can (planBoard).
#pragma once

#include <string>
#include <vector>

#include "game/data/level_info.h"

namespace mervalo {

inline constexpr int kMaxLayers = kLayerCount;
inline constexpr int kMaxSlotsPerLayer = kSlotsPerLayer;
inline constexpr int kMaxPictures = 17;

// The board area in layout units, for the whole tile rectangle (a slot's x, y is the tile centre).
inline constexpr int kBoardMinX = 320;
inline constexpr int kBoardMaxX = 1380;
inline constexpr int kBoardMinY = 170;
inline constexpr int kBoardMaxY = 1300;

struct LayoutViolation {
  std::string rule;  // "tile-count", "picture-count", "layer-range", "layer-gap", "layer-size", "tile-size",
                     // "board-area"
  int slot = -1;     // index into LevelInfoRoot::data, or -1 for the level as a whole
  std::string detail;

  std::string message() const;  // "slot 17: board-area: ..."
};

bool insideBoardArea(const LevelInfoDataItem& slot);

// Stricter than the board area, for the levels the game ships: the whole tile rectangle inside the panel,
// clear of its rim (kPanelInside). The board still builds a layout that leaves it.
bool insidePanel(const LevelInfoDataItem& slot);
// One line for a layout with tiles over the rim: how many, and how far the heap reaches; empty when none.
std::string overTheRim(const LevelInfoRoot& level);

// Every broken rule; empty when the layout is playable as designed.
std::vector<LayoutViolation> checkLayoutRules(const LevelInfoRoot& level);

// What the board builds of a layout at run time. Slots it has no place for (a layer outside 0..3, past the
// 100th slot of a layer) are left out; it refuses only what cannot be dealt.
struct BoardPlan {
  enum class Refusal { None, NoLayout, PictureCount, Deal };

  std::vector<int> slots;              // indexes into LevelInfoRoot::data of the slots built, in layout order
  int outsideLayers = 0;               // left out: layer outside 0..3
  int pastFullLayer = 0;               // left out: beyond the first 100 of their layer
  std::vector<std::string> omissions;  // one log line per kind of slot left out, with counts
  Refusal refusal = Refusal::None;
  std::string why;  // for the log and the player, when refused

  bool buildable() const { return refusal == Refusal::None; }
};

// `level` null: the level has no layout.
BoardPlan planBoard(const LevelInfoRoot* level);
// Whether the board can build `level`; `why` (may be null) gets the reason when not.
bool canBuildBoard(const LevelInfoRoot* level, std::string* why = nullptr);

}  // namespace mervalo

// The board's rules without any pictures: the deal, layers and covering, the tray with its triples, the
// aids and the progress. Every operation returns what happened so a view can animate it; the solver, the
// bot and the tests play on this class alone.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/services/log_sink.h"
#include "game/data/level_info.h"

namespace mervalo {

class Random;

// Returning: on its way back from the tray after an undo; on neither until it lands, covering nothing.
enum class TilePlace { Board, Tray, Returning, Removed };

struct BoardTile {
  int id = -1;    // position among the slots built (the layout's slot index when none was left out)
  int slot = -1;  // the layout slot it came from
  int colorType = 0;
  int i = 0;                                // layer, 0 on top
  int j = 0;                                // slot within the layer
  int x = 0, y = 0, width = 0, height = 0;  // the slot's layout values
  Vec2 initPos;                             // board position, local units (y up)
  Vec2 initSize;
  bool takeable = true;  // false while covered, and while in the tray
  TilePlace place = TilePlace::Board;
  std::vector<int> coveredBy;  // tiles of the layer directly above that overlap this one
  std::vector<int> covers;     // tiles of the layer directly below that this one overlaps
};

enum class BoardState { Empty, Playing, Won, Lost };

// How hard a deal is checked before the player gets it: each deal with an equal top pair goes to the exact
// solver with `nodeBudget` positions; one not proven winnable is dealt again, `maxDeals` deals at most,
// after which the last is kept (and logged). The shipped levels need a few hundred positions (none of
// 30000 deals needed 3000), and 5 × 5000 positions bound a start to tens of milliseconds (bench_board).
struct DealCheck {
  std::size_t nodeBudget = 5000;
  int maxDeals = 5;

  // No check: the first deal with a top pair is kept (the level tool measures raw deals this way).
  static DealCheck none() { return {0, 1}; }
  bool enabled() const { return nodeBudget > 0; }
};

struct PickResult {
  bool moved = false;  // false: ignored (full tray, empty cell, covered tile)
  int tileId = -1;
  int insertedAt = -1;         // tray position the tile landed at
  bool appended = false;       // no equal picture was in the tray: it went to the end
  std::vector<int> shifted;    // tray tiles that moved one slot right, left to right
  std::vector<int> triple;     // tiles that vanished at once, in removal order (rightmost first)
  int tripleAt = -1;           // tray position of the triple's leftmost tile before it vanished
  std::vector<int> uncovered;  // tiles of the next layer down that became pickable
};

struct UndoResult {
  bool done = false;
  int tileId = -1;                   // back on the board at its layer and slot
  std::vector<int> coveringChanged;  // board tiles whose takeable flipped (the returned tile included)
};

struct HintResult {
  bool done = false;
  int picture = -1;
  std::vector<PickResult> picks;  // every tile the hint took, in order
};

struct ShuffleResult {
  bool done = false;
  std::vector<int> tiles;  // the board tiles whose pictures were redrawn, in walk order
};

class BoardModel {
 public:
  static constexpr int kLayerCount = mervalo::kLayerCount;
  static constexpr int kSlotsPerLayer = mervalo::kSlotsPerLayer;
  static constexpr int kTrayCapacity = 7;
  // A top layer without an equal pair is dealt again; this many times at most, in case a layout makes a
  // pair nearly impossible.
  static constexpr int kMaxRedeals = 1000;

  explicit BoardModel(Random& random, LogSink& log = NullLog::instance());

  void setDealCheck(DealCheck check) { dealCheck_ = check; }
  const DealCheck& dealCheck() const { return dealCheck_; }
  // Deals drawn by the last build or restart, the top-layer re-deals included.
  int dealsDrawn() const { return dealsDrawn_; }

  // Clears the board and deals and builds `layout` (nullptr: the level has no layout). Slots the board has
  // no place for are left out (planBoard). False when nothing could be built; the reason is in the log.
  bool build(const LevelInfoRoot* layout);
  // Builds `layout` with a recorded deal (one picture per slot built) instead of drawing one; not checked.
  bool buildDealt(const LevelInfoRoot& layout, const std::vector<int>& colorType);
  // The same level with a fresh deal.
  bool restart();
  void clear();

  // A tap on a tile: ignored unless the tile is on the board and not covered.
  PickResult pick(int tileId);
  // Moves the tile at [layer, slot] into the tray whether or not it is covered (the hint takes this way).
  PickResult eventCellTouch(int i, int j);

  // The aids. An aid that can do nothing says so (`done` false), so no gold is charged for it.
  // An undo in one step: the rightmost tray tile is back on the board at once.
  UndoResult undo();
  // An undo that the screen animates: the tile leaves the tray now and is Returning until land(); the tiles
  // it will cover stay free until then, as the player sees them.
  UndoResult startUndo();
  // Puts a Returning tile on its board place and recomputes covering; the tiles whose takeable flipped (the
  // landed tile included).
  std::vector<int> land(int tileId);
  HintResult hint();
  ShuffleResult shuffle();

  // Recomputes covering of the next layer below `index` that holds tiles (index + 1 unless the layout
  // skips a layer) by layer `index`; returns the tiles whose takeable flipped.
  std::vector<int> checkAllCellGray(int index);

  bool isFull() const { return static_cast<int>(ListFinalCell_.size()) >= kTrayCapacity; }
  bool isCleared() const { return CellCount_ > 0 && ListFinalCell_.empty() && NowCellCount_ <= 0; }
  BoardState state() const;
  // Share of the deal already removed in triples, 0..1.
  float progress() const;
  int stars() const { return starsFor(progress()); }
  static int starsFor(float share);

  int cellCount() const { return CellCount_; }
  int nowCellCount() const { return NowCellCount_; }
  int maxZOrder() const { return MaxZOrder_; }
  // The picture dealt to each slot of the layout, in slot order.
  const std::vector<int>& dealtPictures() const { return ColorType_; }
  const std::vector<BoardTile>& tiles() const { return tiles_; }
  const BoardTile& tile(int id) const { return tiles_[static_cast<std::size_t>(id)]; }
  bool hasTile(int id) const { return id >= 0 && id < static_cast<int>(tiles_.size()); }
  // Tile id at [layer, slot], or -1 for an empty cell.
  int cellAt(int layer, int slot) const;
  // The tray, left to right.
  const std::vector<int>& listFinalCell() const { return ListFinalCell_; }
  // Board tiles layer 0 first, slots 0..99 within a layer: the order the aids walk.
  std::vector<int> boardTiles() const;
  std::vector<int> pickableTiles() const;

 private:
  bool plan(const LevelInfoRoot* layout);
  // True when the planned layout can be built; otherwise logs why.
  bool buildableOrLog() const;
  bool createCellMap();
  bool dealWithTopPair();
  void buildLayers();
  void removeTiles();
  bool topLayerHasPair() const;
  void tripleCheck(PickResult& result);
  std::vector<int> boardTilesOfPicture(int picture) const;
  int drawInt(int min, int max);
  void write(const std::string& line) const;

  Random& random_;
  LogSink& log_;
  LevelInfoRoot layout_;
  bool hasLayout_ = false;
  std::vector<int> slots_;  // layout slots built, by tile id
  std::string refusal_;     // why the layout cannot be built; empty when it can
  bool dealRefused_ = false;
  DealCheck dealCheck_;
  int dealsDrawn_ = 0;

  std::vector<BoardTile> tiles_;
  std::array<std::array<int, kSlotsPerLayer>, kLayerCount> ListCell_{};
  std::vector<int> ListFinalCell_;
  std::vector<int> ColorType_;
  int CellCount_ = 0;
  int NowCellCount_ = 0;
  int MaxZOrder_ = 0;
  int topLayer_ = -1;
  std::array<int, kLayerCount> below_{};  // the next layer down holding tiles, or -1
};

}  // namespace mervalo

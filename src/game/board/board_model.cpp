/*
 * Turns a level layout into a dealt board and plays it through to a win or a loss. A build plans
 * the slots, draws pictures until the top layer holds a pair and the solver agrees or the tries
 * run out, and links overlapping tiles between neighbouring layers. After that a tile's place
 * drives the rules: a pick or a landing updates place, cell table and tray first, and covering is
 * then recomputed from the places. CellCount_ keeps the dealt total while NowCellCount_ falls by
 * three with each triple, which gives progress and the win.
 */
#include "game/board/board_model.h"

#include <algorithm>

#include "engine/services/log_sink.h"
#include "game/board/board_deal.h"
#include "game/board/board_geometry.h"
#include "game/board/board_random.h"
#include "game/board/layout_rules.h"
#include "game/board/solver.h"

namespace mervalo {
// The cell table starts zero-filled and 0 is a valid tile id, so removeTiles() must set the cells
// to -1 before anything reads them.
BoardModel::BoardModel(Random& random, LogSink& log) : random_(random), log_(log) { removeTiles(); }

void BoardModel::write(const std::string& line) const { log_.write(line); }

int BoardModel::drawInt(int min, int max) {
  return static_cast<int>(drawRandom(random_, static_cast<float>(min), static_cast<float>(max), 0));
}

bool BoardModel::build(const LevelInfoRoot* layout) {
  clear();
  hasLayout_ = layout != nullptr;
  // Keeps a copy, so restart() can deal the level again without the caller's pointer.
  layout_ = layout ? *layout : LevelInfoRoot{};
  if (!plan(layout)) return false;
  return createCellMap();
}

bool BoardModel::buildDealt(const LevelInfoRoot& layout, const std::vector<int>& colorType) {
  clear();
  layout_ = layout;
  hasLayout_ = true;
  if (!plan(&layout_)) return false;
  const bool picturesValid = std::all_of(colorType.begin(), colorType.end(),
                                         [](int picture) { return picture >= 0 && picture <= kMaxPicture; });
  if (colorType.size() != slots_.size() || !picturesValid) {
    write("颜色种类和块总数不对称");
    return false;
  }
  ColorType_ = colorType;
  buildLayers();
  return true;
}

// Keeps the slots and the refusal as members: restart() does not plan again and relies on both.
bool BoardModel::plan(const LevelInfoRoot* layout) {
  BoardPlan plan = planBoard(layout);
  for (const std::string& line : plan.omissions) write(line);
  slots_ = std::move(plan.slots);
  refusal_ = plan.buildable() ? std::string() : std::move(plan.why);
  dealRefused_ = plan.refusal == BoardPlan::Refusal::Deal;
  return buildableOrLog();
}

bool BoardModel::buildableOrLog() const {
  if (refusal_.empty()) return true;
  if (dealRefused_) write("颜色种类和块总数不对称");
  write("level layout: " + refusal_);
  return false;
}

bool BoardModel::restart() {
  clear();
  if (!hasLayout_) {
    write("level layout: there is no layout for this level");
    return false;
  }
  return createCellMap();
}

void BoardModel::clear() {
  removeTiles();
  ColorType_.clear();
  CellCount_ = 0;
  NowCellCount_ = 0;
}

// Leaves the planned slots and the layout alone, as clear() does too, since restart() builds from
// them.
void BoardModel::removeTiles() {
  tiles_.clear();
  for (auto& layer : ListCell_) layer.fill(-1);
  ListFinalCell_.clear();
  CellCount_ = 0;
  NowCellCount_ = 0;
}

// Each round draws a deal and puts it to the solver. With maxDeals 5, rounds 0 to 3 may be thrown
// away and round 4 is kept whatever the verdict, so an undecided level still starts.
bool BoardModel::createCellMap() {
  if (!buildableOrLog()) return false;
  dealsDrawn_ = 0;
  for (int deal = 0;; ++deal) {
    if (!dealWithTopPair()) return false;
    if (!dealCheck_.enabled()) return true;
    const SolveResult solved = solveBoard(*this, dealCheck_.nodeBudget);
    if (solved.verdict == SolveVerdict::Solvable) return true;
    const char* why = solved.verdict == SolveVerdict::Unsolvable ? "cannot be cleared" : "not decided";
    if (deal + 1 >= dealCheck_.maxDeals) {
      write(std::string("deal: ") + why + " within " + std::to_string(dealCheck_.nodeBudget) +
            " positions, kept after " + std::to_string(dealCheck_.maxDeals) + " checked deals");
      return true;
    }
    write(std::string("deal: ") + why + ", dealt again");
    // buildLayers() adds to the counts and writes into the cell table without resetting either, so
    // the rejected deal has to go first.
    clear();
  }
}

bool BoardModel::dealWithTopPair() {
  const int n = static_cast<int>(slots_.size());
  for (int redeal = 0;; ++redeal) {
    ++dealsDrawn_;
    ColorType_ = dealColorType(random_, n, layout_.TypeCount);
    // Pictures come in whole triples, so 10 slots with 3 types would give 9 pictures; this stops
    // before ColorType_ is indexed by tile id.
    if (static_cast<int>(ColorType_.size()) != n) {
      write("颜色种类和块总数不对称");
      ColorType_.clear();
      return false;
    }
    buildLayers();
    if (topLayerHasPair()) return true;
    write("第一排没有相同颜色");
    if (redeal + 1 >= kMaxRedeals) {
      write("level layout: no equal pair on the top layer after " + std::to_string(kMaxRedeals) + " deals");
      return true;
    }
    clear();
  }
}

// Expects an emptied board and one entry in ColorType_ per slot. Tile ids follow slots_, while j
// numbers the tiles within their layer in the same order.
void BoardModel::buildLayers() {
  tiles_.assign(slots_.size(), BoardTile{});
  below_.fill(-1);
  topLayer_ = -1;
  int above = -1;  // the nearest layer above that holds tiles: a layer left empty covers nothing
  for (int layer = 0; layer < kLayerCount; ++layer) {
    int slot = 0;
    for (std::size_t id = 0; id < slots_.size(); ++id) {
      const LevelInfoDataItem& item = layout_.data[static_cast<std::size_t>(slots_[id])];
      if (item.zOrder != layer) continue;
      BoardTile& t = tiles_[id];
      t.id = static_cast<int>(id);
      t.slot = slots_[id];
      t.colorType = ColorType_[id];
      t.i = layer;
      t.j = slot;
      t.x = item.x;
      t.y = item.y;
      t.width = item.width;
      t.height = item.height;
      t.initPos = slotLocalPosition(item.x, item.y);
      t.initSize = {static_cast<float>(item.width), static_cast<float>(item.height)};
      t.takeable = true;
      t.place = TilePlace::Board;
      ListCell_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(slot)] = t.id;
      ++CellCount_;
      ++NowCellCount_;
      ++slot;
    }
    if (slot == 0) continue;
    if (above >= 0) {
      // Positions never change during a deal, so who overlaps whom is worked out once here.
      for (int upper : ListCell_[static_cast<std::size_t>(above)]) {
        // Cells are filled from 0 without gaps while building, so the first -1 ends the layer.
        // Once tiles are picked there are holes, and checkAllCellGray() has to skip them instead.
        if (upper < 0) break;
        for (int lower : ListCell_[static_cast<std::size_t>(layer)]) {
          if (lower < 0) break;
          BoardTile& u = tiles_[static_cast<std::size_t>(upper)];
          BoardTile& l = tiles_[static_cast<std::size_t>(lower)];
          if (rectBoundsColli(l.initPos, l.initSize, u.initPos, u.initSize)) {
            l.coveredBy.push_back(upper);
            u.covers.push_back(lower);
          }
        }
      }
      // With tiles on layers 0 and 2 only, below_[0] becomes 2 and layer 0 covers layer 2
      // directly. The overlap lists must be complete before covering is computed from them.
      below_[static_cast<std::size_t>(above)] = layer;
      checkAllCellGray(above);
    }
    if (topLayer_ < 0) topLayer_ = layer;
    above = layer;
  }
  // One past the deepest layer holding tiles, capped at the last layer index; land() runs its
  // recomputation up to here.
  MaxZOrder_ = std::min(above + 1, kLayerCount - 1);
}

bool BoardModel::topLayerHasPair() const {
  std::vector<int> top;
  for (const BoardTile& t : tiles_)
    if (t.i == topLayer_) top.push_back(t.colorType);
  // A lone top tile can never form a pair, so it passes; otherwise such a layout would use up
  // every re-deal.
  if (top.size() <= 1) return true;
  std::sort(top.begin(), top.end());
  return std::adjacent_find(top.begin(), top.end()) != top.end();
}

std::vector<int> BoardModel::checkAllCellGray(int index) {
  std::vector<int> changed;
  if (index < 0 || index >= kLayerCount) return changed;
  const int lower = below_[static_cast<std::size_t>(index)];
  if (lower < 0) return changed;
  for (int id : ListCell_[static_cast<std::size_t>(lower)]) {
    if (id < 0) continue;
    BoardTile& t = tiles_[static_cast<std::size_t>(id)];
    // One covering tile still on the board is enough to block; those in the tray, returning or
    // removed no longer count.
    const bool covered = std::any_of(t.coveredBy.begin(), t.coveredBy.end(), [this](int upper) {
      return tiles_[static_cast<std::size_t>(upper)].place == TilePlace::Board;
    });
    // The two flags should be opposites, so equal values mean takeable is out of date and the tile
    // has flipped.
    if (t.takeable == covered) {
      t.takeable = !covered;
      changed.push_back(id);
    }
  }
  return changed;
}

int BoardModel::cellAt(int layer, int slot) const {
  if (layer < 0 || layer >= kLayerCount || slot < 0 || slot >= kSlotsPerLayer) return -1;
  return ListCell_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(slot)];
}

std::vector<int> BoardModel::boardTiles() const {
  std::vector<int> ids;
  for (const auto& layer : ListCell_)
    for (int id : layer)
      if (id >= 0) ids.push_back(id);
  return ids;
}

std::vector<int> BoardModel::pickableTiles() const {
  std::vector<int> ids;
  for (int id : boardTiles())
    if (tiles_[static_cast<std::size_t>(id)].takeable) ids.push_back(id);
  return ids;
}

std::vector<int> BoardModel::boardTilesOfPicture(int picture) const {
  std::vector<int> ids;
  for (int id : boardTiles())
    if (tiles_[static_cast<std::size_t>(id)].colorType == picture) ids.push_back(id);
  return ids;
}

PickResult BoardModel::pick(int tileId) {
  if (!hasTile(tileId)) return {};
  const BoardTile& t = tile(tileId);
  if (t.place != TilePlace::Board || !t.takeable) return {};
  return eventCellTouch(t.i, t.j);
}

// Checks only for a full tray and an empty cell. The place changes before covering is recomputed,
// as the tile would otherwise still count as lying on those below.
PickResult BoardModel::eventCellTouch(int i, int j) {
  PickResult result;
  if (isFull()) return result;
  const int id = cellAt(i, j);
  if (id < 0) return result;
  BoardTile& t = tiles_[static_cast<std::size_t>(id)];
  t.takeable = false;
  t.place = TilePlace::Tray;
  ListCell_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = -1;

  // Ends up just right of the last equal picture, which keeps equal pictures side by side as
  // tripleCheck() needs. With tray 4, 9 and a picked 4, the tile lands at 1 and the 9 is reported
  // as shifted.
  int insertAt = -1;
  for (std::size_t p = 0; p < ListFinalCell_.size(); ++p)
    if (tile(ListFinalCell_[p]).colorType == t.colorType) insertAt = static_cast<int>(p) + 1;
  result.moved = true;
  result.tileId = id;
  if (insertAt < 0) {
    result.appended = true;
    result.insertedAt = static_cast<int>(ListFinalCell_.size());
    ListFinalCell_.push_back(id);
  } else {
    result.insertedAt = insertAt;
    ListFinalCell_.insert(ListFinalCell_.begin() + insertAt, id);
    result.shifted.assign(ListFinalCell_.begin() + insertAt + 1, ListFinalCell_.end());
  }
  tripleCheck(result);
  result.uncovered = checkAllCellGray(t.i);
  return result;
}

// Counts equal neighbours in a row; two such matches make three tiles. For 5, 7, 7, 7 the run
// reaches 2 at k = 2, positions 3, 2 and 1 go, and tripleAt is 1.
void BoardModel::tripleCheck(PickResult& result) {
  int run = 0;
  for (int k = 0; k + 1 < static_cast<int>(ListFinalCell_.size()); ++k) {
    if (tile(ListFinalCell_[k]).colorType != tile(ListFinalCell_[k + 1]).colorType) {
      run = 0;
      continue;
    }
    if (++run < 2) continue;
    // Erasing from the right keeps the remaining positions valid.
    for (int p : {k + 1, k, k - 1}) {
      const int id = ListFinalCell_[static_cast<std::size_t>(p)];
      tiles_[static_cast<std::size_t>(id)].place = TilePlace::Removed;
      result.triple.push_back(id);
      ListFinalCell_.erase(ListFinalCell_.begin() + p);
      --NowCellCount_;
    }
    result.tripleAt = k - 1;
    return;
  }
}

UndoResult BoardModel::undo() {
  UndoResult result = startUndo();
  if (result.done) result.coveringChanged = land(result.tileId);
  return result;
}

// Takes the rightmost tile, which need not be the last one picked, as a pick may have been
// inserted further left. Its cell stays -1 until land() fills it.
UndoResult BoardModel::startUndo() {
  UndoResult result;
  if (ListFinalCell_.empty()) return result;
  const int id = ListFinalCell_.back();
  ListFinalCell_.pop_back();
  BoardTile& t = tiles_[static_cast<std::size_t>(id)];
  t.place = TilePlace::Returning;
  t.takeable = false;
  result.done = true;
  result.tileId = id;
  return result;
}

std::vector<int> BoardModel::land(int tileId) {
  std::vector<int> changed;
  if (!hasTile(tileId) || tile(tileId).place != TilePlace::Returning) return changed;
  BoardTile& t = tiles_[static_cast<std::size_t>(tileId)];
  // Compared at the end rather than collecting each call's flips, because the landed tile is set
  // takeable by hand and may be covered again by the loop.
  std::vector<bool> before(tiles_.size());
  for (std::size_t k = 0; k < tiles_.size(); ++k) before[k] = tiles_[k].takeable;
  ListCell_[static_cast<std::size_t>(t.i)][static_cast<std::size_t>(t.j)] = tileId;
  t.place = TilePlace::Board;
  // A tile on the top layer has nothing above it and is never visited by checkAllCellGray(), so it
  // must be freed here.
  t.takeable = true;
  for (int index = 0; index <= MaxZOrder_; ++index) checkAllCellGray(index);
  for (int other : boardTiles())
    if (tile(other).takeable != before[static_cast<std::size_t>(other)]) changed.push_back(other);
  return changed;
}

HintResult BoardModel::hint() {
  HintResult result;
  const int count = static_cast<int>(ListFinalCell_.size());
  int needed = 0;
  if (count == 0) {
    const int r = drawInt(0, NowCellCount_ - 1);
    const std::vector<int> walk = boardTiles();
    // The draw runs over NowCellCount_, which still includes a Returning tile that the walk lacks,
    // so r can fall outside it; then the hint does nothing.
    if (r < 0 || r >= static_cast<int>(walk.size())) return result;
    result.picture = tile(walk[static_cast<std::size_t>(r)]).colorType;
    needed = 3;
  } else if (count < kTrayCapacity - 1) {
    const int q = drawInt(0, count - 1);
    result.picture = tile(ListFinalCell_[static_cast<std::size_t>(q)]).colorType;
    const bool pairAlready =
        q + 1 < count && tile(ListFinalCell_[static_cast<std::size_t>(q + 1)]).colorType == result.picture;
    needed = pairAlready ? 1 : 2;
  } else {
    // Only a picture that already stands as a pair can be completed without filling the tray.
    std::vector<int> pairs;
    for (int k = 0; k + 1 < count; ++k)
      if (tile(ListFinalCell_[k]).colorType == tile(ListFinalCell_[k + 1]).colorType) pairs.push_back(k);
    if (pairs.empty()) {
      write("无法补充");
      return result;
    }
    const int q = pairs[static_cast<std::size_t>(drawInt(0, static_cast<int>(pairs.size()) - 1))];
    result.picture = tile(ListFinalCell_[static_cast<std::size_t>(q)]).colorType;
    needed = 1;
  }
  // The ids are collected before the first pick empties a cell. Covered tiles are included, and
  // upper layers come first.
  for (int id : boardTilesOfPicture(result.picture)) {
    if (static_cast<int>(result.picks.size()) >= needed) break;
    const BoardTile& t = tile(id);
    PickResult pick = eventCellTouch(t.i, t.j);
    if (!pick.moved) break;
    result.picks.push_back(std::move(pick));
  }
  result.done = !result.picks.empty();
  return result;
}

// Only tiles on the board trade pictures, so the number of each picture there stays the same and
// the tray is untouched. ColorType_ keeps the original deal.
ShuffleResult BoardModel::shuffle() {
  ShuffleResult result;
  result.tiles = boardTiles();
  const int count = static_cast<int>(result.tiles.size());
  for (int i = 0; i < count; ++i) {
    const int k = drawInt(0, count - 1);
    std::swap(tiles_[static_cast<std::size_t>(result.tiles[static_cast<std::size_t>(i)])].colorType,
              tiles_[static_cast<std::size_t>(result.tiles[static_cast<std::size_t>(k)])].colorType);
  }
  result.done = count >= 2;
  if (!result.done) result.tiles.clear();
  return result;
}

BoardState BoardModel::state() const {
  if (CellCount_ == 0) return BoardState::Empty;
  // A seventh tile that completes a triple has already left the tray by now, so a full tray really
  // is lost.
  if (isFull()) return BoardState::Lost;
  if (isCleared()) return BoardState::Won;
  return BoardState::Playing;
}

float BoardModel::progress() const {
  if (CellCount_ <= 0) return 0.0f;
  return 1.0f - static_cast<float>(NowCellCount_) / static_cast<float>(CellCount_);
}

// With 90 tiles dealt and 54 left the share is 0.4, one star. Three stars need exactly 1, reached
// when no tile is left.
int BoardModel::starsFor(float share) {
  if (share >= 1.0f) return 3;
  if (share >= 0.6f) return 2;
  if (share >= 0.3f) return 1;
  return 0;
}

}  // namespace mervalo

#include "game/board/game_layer.h"

#include <algorithm>
#include <string>

#include "engine/anim/tween.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/board/cell_mgr.h"
#include "game/board/ui_game_gress.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/scene_flow.h"
#include "game/services/sound_player.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"

namespace mervalo {
namespace {

// A triple's tiles shrink away from the tray and the tiles left close up 1.5 moves later.
constexpr float kCompactDelay = 1.5f * GameLayer::kMoveSeconds;

}  // namespace

GameLayer::GameLayer(LogSink& log, Public& pub, SoundPlayer& sound, CrossAndroidObject& bridge,
                     Navigation& navigation, const TextCatalog& catalog)
    : log_(log),
      pub_(pub),
      sound_(sound),
      bridge_(bridge),
      navigation_(navigation),
      catalog_(catalog),
      model_(std::make_unique<BoardModel>(pub.random(), log)) {}

void GameLayer::setEndDialogs(TipsDialog& result, TipsDialog& fail) {
  result_ = &result;
  fail_ = &fail;
}

GameLayer::~GameLayer() = default;

void GameLayer::init(int level) {
  LevelIndex = level;
  log_.write("Now Level " + std::to_string(level));
  MaxZOrder = 0;
  showLevelNumber();
  // A new level draws from the process-wide source as it is bound now.
  model_ = std::make_unique<BoardModel>(pub_.random(), log_);
  createCellMap();
}

void GameLayer::showLevelNumber() {
  catalog_.apply(levelLabel, text::levelNumber, pub_.Language, {{"n", std::to_string(LevelIndex + 1)}});
}

void GameLayer::createCellMap() {
  if (src_UIGameGress) src_UIGameGress->updateProgress(0);
  // Tiles left from a board nobody cleared would otherwise stay behind as dead pictures.
  for (CellMgr* cell : cells_)
    if (cell) cell->node().destroy();
  cells_.clear();
  winShown_ = failShown_ = false;

  auto& levels = pub_.LevelInfo;
  LevelInfoRoot* layout = LevelIndex >= 0 && LevelIndex < static_cast<int>(levels.size())
                              ? &levels[static_cast<std::size_t>(LevelIndex)]
                              : nullptr;
  MaxZOrder = 0;
  if (!model_->build(layout) || !layout) return;  // the model has logged why
  MaxZOrder = model_->maxZOrder();

  const auto& tiles = model_->tiles();
  cells_.assign(tiles.size(), nullptr);
  if (!Cell || !child_Game) return;
  for (const BoardTile& t : tiles) {
    layout->data[static_cast<std::size_t>(t.slot)].color = t.colorType;
    Node* tile = Cell->clone(child_Game);
    if (!tile) continue;
    tile->setName("Cell_" + std::to_string(t.id));
    tile->setLocalPosition(t.initPos);
    tile->setLocalScale(1.0f);
    tile->setSize(t.initSize);
    tile->setActive(true);
    CellMgr* cell = tile->getComponent<CellMgr>();
    cell->_gameLayer = this;
    cell->tileId = t.id;
    cell->zOrder = t.i;
    cell->initPos = t.initPos;
    cell->initSize = t.initSize;
    cell->onBoard = true;
    cell->takeable = t.takeable;
    cell->init(t.colorType, t.i, t.j);
    cells_[static_cast<std::size_t>(t.id)] = cell;
  }
  updateCellSibling();
  if (CellFinalGress) CellFinalGress->setAsFirstSibling();
}

void GameLayer::checkAllCellGray(int index) {
  model_->checkAllCellGray(index);
  refreshCovering();
}

void GameLayer::refreshCovering() {
  for (int id : model_->boardTiles()) {
    CellMgr* cell = cellOf(id);
    if (!cell || !cell->onBoard) continue;
    cell->takeable = model_->tile(id).takeable;
    cell->refreshLook(!cell->takeable);
  }
}

// Board tiles by layer, highest layer number first; whatever is in the tray stays above them.
void GameLayer::updateCellSibling() {
  if (!child_Game) return;
  std::vector<Node*> board, above;
  for (const auto& child : child_Game->children()) {
    const auto* cell = child->getComponent<CellMgr>();
    (cell && cell->onBoard ? board : above).push_back(child.get());
  }
  std::stable_sort(board.begin(), board.end(), [](const Node* a, const Node* b) {
    return a->getComponent<CellMgr>()->zOrder > b->getComponent<CellMgr>()->zOrder;
  });
  for (Node* n : board) n->setAsLastSibling();
  for (Node* n : above) n->setAsLastSibling();
}

void GameLayer::backToMenu() {
  cleanCellMap();
  navigation_.showScene(SceneType::Main, 0);
}

void GameLayer::cleanCellMap() {
  // Compactions and end checks of the old board must not act on the next one (or win an empty board).
  cancelDelayRuns();
  for (CellMgr* cell : cells_)
    if (cell) cell->node().destroy();
  cells_.clear();
  model_->clear();
  if (src_UIGameGress) src_UIGameGress->updateProgress(0);
}

CellMgr* GameLayer::cellOf(int tileId) const {
  if (tileId < 0 || tileId >= static_cast<int>(cells_.size())) return nullptr;
  return cells_[static_cast<std::size_t>(tileId)];
}

CellMgr* GameLayer::listCell(int i, int j) const { return cellOf(model_->cellAt(i, j)); }

std::vector<CellMgr*> GameLayer::listFinalCell() const {
  std::vector<CellMgr*> tray;
  for (int id : model_->listFinalCell()) tray.push_back(cellOf(id));
  return tray;
}

void GameLayer::eventCellTouch(int i, int j) {
  const PickResult pick = model_->eventCellTouch(i, j);
  if (!pick.moved) return;
  animatePick(pick);
  scheduleEndCheck();
}

void GameLayer::animatePick(const PickResult& pick) {
  if (CellMgr* cell = cellOf(pick.tileId)) {
    Node& tile = cell->node();
    tween::killAll(tile);
    tile.setAsLastSibling();
    cell->onBoard = false;
    cell->takeable = false;
    // Tray tiles take no taps, so a tile flying past does not swallow a tap meant for the board below.
    if (cell->image) cell->image->raycastTarget = false;
    cell->refreshLook(false);
    cell->sizeTween = tween::size(tile, kTraySize, kMoveSeconds);
    cell->moveTween = tween::move(tile, cellFinalPoint(pick.insertedAt), kMoveSeconds);
  }
  for (std::size_t k = 0; k < pick.shifted.size(); ++k) {
    if (CellMgr* cell = cellOf(pick.shifted[k])) {
      const int slot = pick.insertedAt + 1 + static_cast<int>(k);
      cell->shiftTween = tween::moveX(cell->node(), cellFinalPoint(slot).x, kMoveSeconds);
    }
  }
  if (!pick.triple.empty()) {
    sound_.playSound(Sound::RemoveCell);
    for (int id : pick.triple) {
      if (CellMgr* cell = cellOf(id)) {
        cell->vanish(kMoveSeconds);
        cells_[static_cast<std::size_t>(id)] = nullptr;  // the tile owns its own end now
      }
    }
    DelayRun([this] { compactTray(); }, kCompactDelay);
    if (src_UIGameGress) src_UIGameGress->updateProgress(model_->progress());
  }
  refreshCovering();
}

void GameLayer::compactTray() {
  const auto& tray = model_->listFinalCell();
  for (std::size_t p = 0; p < tray.size(); ++p)
    if (CellMgr* cell = cellOf(tray[p]))
      cell->moveTween = tween::move(cell->node(), cellFinalPoint(static_cast<int>(p)), kMoveSeconds);
}

void GameLayer::scheduleEndCheck() {
  DelayRun([this] { endCheck(); }, kMoveSeconds);
}

void GameLayer::endCheck() {
  if (model_->isFull()) {
    if (!failShowing()) gameFail();
    return;
  }
  failShown_ = false;
  if (model_->isCleared() && !resultShowing()) gameWin();
}

void GameLayer::gameFail() {
  log_.write("失败");
  showFail();
}

void GameLayer::gameWin() {
  log_.write("胜利");
  sound_.playSound(Sound::GameWin);
  // The dialog pays the cash reward as it opens, and the record follows: one transaction, or a run killed
  // between them keeps a reward for a level still to be won, which a later win pays again.
  const auto together = pub_.record().together();
  // The dialog opens first: while it fills in, LevelIndex is still the level just won.
  showResult();
  recordWin();
}

// The new highest level and the stars are stored together: a run killed between them would otherwise
// unlock the next level and lose this one's stars for good.
void GameLayer::recordWin() {
  Public& pub = pub_;
  const LocalStorage& record = pub.localStorage;
  int maxLevel = record.MaxLevel;
  std::vector<int> stars = record.LevelStar;
  bool changed = false;
  if (LevelIndex == maxLevel && LevelIndex < kLevelCount) {
    for (int m : pub.event_LevelPoi) {
      if (m != maxLevel + 1) continue;
      bridge_.logEvent("level_play" + std::to_string(m), "");
    }
    ++maxLevel;
    stars.push_back(0);
    changed = true;
  }
  // A level beyond the record (a development jump) has no star entry to set.
  if (LevelIndex >= 0 && LevelIndex < static_cast<int>(stars.size())) {
    int& won = stars[static_cast<std::size_t>(LevelIndex)];
    if (won < key::kMaxStars) {
      won = key::kMaxStars;
      changed = true;
    }
  }
  if (changed) pub.record().setWin(maxLevel, std::move(stars));
  ++LevelIndex;
}

void GameLayer::showResult() { showEndDialog(result_, winShown_, "TipsResult"); }

void GameLayer::showFail() { showEndDialog(fail_, failShown_, "TipsFail"); }

void GameLayer::showEndDialog(TipsDialog* dialog, bool& shown, const char* name) {
  shown = true;
  if (dialog)
    dialog->show();
  else
    log_.write(std::string("Dialog not available: ") + name);
}

bool GameLayer::resultShowing() const { return result_ ? result_->node().activeInHierarchy() : winShown_; }

bool GameLayer::failShowing() const { return fail_ ? fail_->node().activeInHierarchy() : failShown_; }

// The returning tile covers nothing until it lands: the tiles under it turn grey as it settles on them,
// and until then they look free and can be taken.
bool GameLayer::undoLast(const AidStart& onAct) {
  const UndoResult undo = model_->startUndo();
  if (!undo.done) return false;
  if (onAct) onAct();
  CellMgr* cell = cellOf(undo.tileId);
  if (!cell) {
    landTile(undo.tileId);
    return true;
  }
  Node& tile = cell->node();
  tween::killAll(tile);
  cell->takeable = false;  // not pickable until it has landed
  cell->sizeTween = tween::size(tile, cell->initSize, kMoveSeconds);
  cell->moveTween =
      tween::move(tile, cell->initPos, kMoveSeconds).onComplete([this, id = undo.tileId] { landTile(id); });
  return true;
}

void GameLayer::landTile(int tileId) {
  model_->land(tileId);
  CellMgr* cell = cellOf(tileId);
  if (!cell) return;
  cell->onBoard = true;
  if (cell->image) cell->image->raycastTarget = true;
  refreshCovering();
  cell->restoreSiblingIndex();  // the only board tile out of its layer's place
}

// The hint and the shuffle work on the whole board: tiles still flying back land first.
void GameLayer::landReturningTiles() {
  std::vector<int> returning;
  for (const BoardTile& t : model_->tiles())
    if (t.place == TilePlace::Returning) returning.push_back(t.id);
  for (int id : returning) {
    if (CellMgr* cell = cellOf(id)) {
      cell->sizeTween.Complete();
      cell->moveTween.Complete();  // lands it
    }
    if (model_->tile(id).place == TilePlace::Returning) landTile(id);
  }
}

bool GameLayer::hint(const AidStart& onAct) {
  landReturningTiles();
  const HintResult hint = model_->hint();
  if (hint.done && onAct) onAct();
  for (const PickResult& pick : hint.picks) {
    animatePick(pick);
    scheduleEndCheck();
  }
  return hint.done;
}

bool GameLayer::shuffleTiles(const AidStart& onAct) {
  landReturningTiles();
  const ShuffleResult shuffle = model_->shuffle();
  if (shuffle.done && onAct) onAct();
  for (int id : shuffle.tiles) {
    if (CellMgr* cell = cellOf(id)) {
      cell->colorType = model_->tile(id).colorType;
      cell->refreshLook(cell->onBoard && !cell->takeable);
    }
  }
  return shuffle.done;
}

void GameLayer::repeatStartGame() {
  cleanCellMap();
  createCellMap();
}

}  // namespace mervalo

// The board controller on the board screen: builds a level's tiles from the board model, animates picks,
// triples, undo, hint and shuffle, runs the end check and records a win.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/board/board_model.h"

namespace mervalo {

class CellMgr;
class Label;
class LogSink;
class SceneFlow;
class TextCatalog;
class TipsDialog;
class UIGame;
class UIGameGress;

class GameLayer : public Component {
 public:
  static constexpr float kMoveSeconds = 0.3f;  // every pick movement; the clean-up times derive from it
  static constexpr Vec2 kTraySize{115, 115};
  static constexpr float kTrayY = -557;  // the tray's centre line, local to child_Game
  static constexpr int kTrayCapacity = BoardModel::kTrayCapacity;

  explicit GameLayer(LogSink& log);
  ~GameLayer() override;

  Node* child_Game = nullptr;
  UIGameGress* src_UIGameGress = nullptr;
  UIGame* src_UIGame = nullptr;
  Node* Cell = nullptr;  // the tile template, kept inactive
  Node* CellFinalGress = nullptr;
  // The end dialogs and the scene controller are wired by the root: the board knows only their services.
  TipsDialog* src_TipsResult = nullptr;
  TipsDialog* src_TipsFail = nullptr;
  SceneFlow* _Main = nullptr;
  int LevelIndex = 0;
  int MaxZOrder = 0;
  Label* levelLabel = nullptr;           // "Level N" above the board
  const TextCatalog* catalog = nullptr;  // wired by the root; null leaves the label as built

  // The tray slot of position p, local to child_Game.
  static Vec2 CellFinalPoint(int p) { return {-360.0f + 120.0f * static_cast<float>(p), kTrayY}; }

  void init(int level);
  void createCellMap();
  void checkAllCellGray(int index);
  void UpdateCellSibling();
  void cleanCellMap();
  // Clears the board and shows the main menu: how every way out of a level ends.
  void backToMenu();
  void eventCellTouch(int _i, int _j);
  void GameWin();
  void GameFail();

  // The aids; each says whether it did anything (an aid that cannot act is not charged for). `onAct` runs
  // once the aid knows it acts, before anything it does is shown or heard.
  using AidStart = std::function<void()>;
  bool BackUpLast(const AidStart& onAct = {});
  bool TipsCell(const AidStart& onAct = {});
  bool RandomShuffleCell(const AidStart& onAct = {});
  void RepeatStartGame();

  // The tile at [layer, slot] on the board, or null.
  CellMgr* ListCell(int i, int j) const;
  // The tray, left to right.
  std::vector<CellMgr*> ListFinalCell() const;
  // The tile object of a model tile while it is on the board or in the tray.
  CellMgr* cellOf(int tileId) const;
  const BoardModel& board() const { return *model_; }
  LogSink& log() const { return log_; }

 private:
  void animatePick(const PickResult& pick);
  void landTile(int tileId);
  void landReturningTiles();
  void scheduleEndCheck();
  void endCheck();
  void compactTray();
  void refreshCovering();
  void recordWin();
  void showResult();
  void showFail();
  void showEndDialog(TipsDialog* dialog, bool& shown, const char* name);
  bool resultShowing() const;
  bool failShowing() const;
  void showLevelNumber();

  LogSink& log_;
  std::unique_ptr<BoardModel> model_;
  std::vector<CellMgr*> cells_;  // by tile id; null once destroyed or shrinking away
  // Stand-ins for the end dialogs' "showing" until they exist on the board.
  bool winShown_ = false;
  bool failShown_ = false;
};

}  // namespace mervalo

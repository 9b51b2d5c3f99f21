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
class CrossAndroidObject;
class Label;
class LogSink;
class Navigation;
class Public;
class SoundPlayer;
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

  GameLayer(LogSink& log, Public& pub, SoundPlayer& sound, CrossAndroidObject& bridge, Navigation& navigation,
            const TextCatalog& catalog);
  ~GameLayer() override;

  Node* child_Game = nullptr;
  UIGameGress* src_UIGameGress = nullptr;
  UIGame* src_UIGame = nullptr;
  Node* Cell = nullptr;  // the tile template, kept inactive
  Node* CellFinalGress = nullptr;
  int LevelIndex = 0;
  int MaxZOrder = 0;
  Label* levelLabel = nullptr;  // "Level N" above the board

  // The end dialogs act on the board and the board opens them, so the root hands them over once both
  // exist. Until then a win or a loss is logged and kept as "showing".
  void setEndDialogs(TipsDialog& result, TipsDialog& fail);

  // The tray slot of position p, local to child_Game.
  static Vec2 cellFinalPoint(int p) { return {-360.0f + 120.0f * static_cast<float>(p), kTrayY}; }

  void init(int level);
  void createCellMap();
  void checkAllCellGray(int index);
  void updateCellSibling();
  void cleanCellMap();
  // Clears the board and shows the main menu: how every way out of a level ends.
  void backToMenu();
  void eventCellTouch(int i, int j);
  void gameWin();
  void gameFail();

  // The aids; each says whether it did anything (an aid that cannot act is not charged for). `onAct` runs
  // once the aid knows it acts, before anything it does is shown or heard.
  using AidStart = std::function<void()>;
  bool undoLast(const AidStart& onAct = {});
  bool hint(const AidStart& onAct = {});
  bool shuffleTiles(const AidStart& onAct = {});
  void repeatStartGame();

  // The tile at [layer, slot] on the board, or null.
  CellMgr* listCell(int i, int j) const;
  // The tray, left to right.
  std::vector<CellMgr*> listFinalCell() const;
  // The tile object of a model tile while it is on the board or in the tray.
  CellMgr* cellOf(int tileId) const;
  const BoardModel& board() const { return *model_; }
  LogSink& log() const { return log_; }
  SoundPlayer& sound() const { return sound_; }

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
  Public& pub_;
  SoundPlayer& sound_;
  CrossAndroidObject& bridge_;
  Navigation& navigation_;
  const TextCatalog& catalog_;
  TipsDialog* result_ = nullptr;
  TipsDialog* fail_ = nullptr;
  std::unique_ptr<BoardModel> model_;
  std::vector<CellMgr*> cells_;  // by tile id; null once destroyed or shrinking away
  // Stand-ins for the end dialogs' "showing" until they exist on the board.
  bool winShown_ = false;
  bool failShown_ = false;
};

}  // namespace mervalo

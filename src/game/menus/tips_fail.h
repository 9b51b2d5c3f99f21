// The level-failed dialog: the tray is full. Three ways on: a video puts the tray's three rightmost tiles
// back on the board, a unit of energy retries the level, or the player gives up and goes home.
#pragma once

#include "game/services/dialog.h"

namespace mervalo {

class CrossAndroidObject;
class EnergyGate;
class GameLayer;
class Label;
class Notices;
class Public;
class TextCatalog;

// The dialog's buttons besides home, by the names their nodes carry.
enum class FailButton { btn_continue, btn_retry };

class TipsFail : public TipsDialog {
 public:
  static constexpr int kTilesBack = 3;

  // What the dialog is built with: the root's objects and the board it belongs to, which outlive it.
  struct Links {
    Public& pub;
    CrossAndroidObject& bridge;  // the continue video
    const TextCatalog& catalog;
    GameLayer& board;
    EnergyGate& energy;  // the retry's unit
    Notices& notices;    // "no video" toast
  };

  explicit TipsFail(const Links& links);

  Label* lab_title = nullptr;
  Label* lab_str = nullptr;
  Label* lab_continue = nullptr;
  Label* lab_retry = nullptr;
  Label* lab_close = nullptr;  // the home button's caption

  void show() override;
  void onClick(FailButton type);
  // Gives up the level: the board is cleared and the menu shown once the dialog is gone. The mask and
  // the home button both lead here.
  void close() override;

 private:
  void continueAfterVideo();
  void retry();

  Public& pub_;
  CrossAndroidObject& bridge_;
  const TextCatalog& catalog_;
  GameLayer& board_;
  EnergyGate& energy_;
  Notices& notices_;
};

// Builds the dialog under the dialog host's node, hidden.
TipsFail& buildTipsFail(Node& host, const TipsFail::Links& links);

}  // namespace mervalo

// The level-failed dialog: the tray is full; try the level again or go home.
#pragma once

#include "game/services/dialog.h"

namespace mervalo {

class GameLayer;

class TipsFail : public TipsDialog {
 public:
  TipsFail() : TipsDialog(DialogId::TipsFail) {}

  GameLayer* _GameLayer = nullptr;
  Node* btn_retry = nullptr;
  Node* btn_home = nullptr;

  // The same level with a new deal, once the dialog is gone.
  void btn_repeat();
  void btn_back();
  // The mask leaves like the home button: nothing can be played on a full tray.
  void close() override;
};

// Builds the dialog under the dialog host's node, hidden.
TipsFail& buildTipsFail(Node& host);

}  // namespace mervalo

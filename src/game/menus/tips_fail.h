// The level-failed dialog: the tray is full; try the level again or go home.
#pragma once

#include "game/services/dialog.h"

namespace mervalo {

class GameLayer;
class Label;
class TextCatalog;

class TipsFail : public TipsDialog {
 public:
  TipsFail() : TipsDialog(DialogId::TipsFail) {}

  GameLayer* _GameLayer = nullptr;
  Node* btn_retry = nullptr;
  Node* btn_home = nullptr;
  const TextCatalog* catalog = nullptr;
  Label* lab_title = nullptr;
  Label* lab_str = nullptr;
  Label* lab_retry = nullptr;
  Label* lab_close = nullptr;  // the home button's caption

  void show() override;

  // The same level with a new deal, once the dialog is gone.
  void btn_repeat();
  void btn_back();
  // The mask leaves like the home button: nothing can be played on a full tray.
  void close() override;
};

// Builds the dialog under the dialog host's node, hidden.
TipsFail& buildTipsFail(Node& host);

}  // namespace mervalo

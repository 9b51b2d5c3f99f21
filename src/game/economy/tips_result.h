// The level-complete dialog: the ribbon, three stars, and the ways on (the next level) or home.
#pragma once

#include "game/services/dialog.h"

namespace mervalo {

class GameLayer;
class Label;
class TextCatalog;
class ParticleManager;

class TipsResult : public TipsDialog {
 public:
  TipsResult() : TipsDialog(DialogId::TipsResult) {}

  GameLayer* _GameLayer = nullptr;
  Node* btn_next = nullptr;
  Node* btn_home = nullptr;
  ParticleManager* _ParticleManager = nullptr;  // the confetti that celebrates the win
  const TextCatalog* catalog = nullptr;
  Label* lab_title = nullptr;
  Label* lab_str = nullptr;   // the count of levels left to the bigger reward
  Label* lab_text = nullptr;  // the invitation to tap on
  Label* lab_next = nullptr;
  Label* lab_home = nullptr;

  // Every label for the current country key; a key without texts leaves them as they are.
  void refreshTexts();

  void show() override;
  // The next level: the board names it already (the win raised LevelIndex).
  void btn_continue();
  void btn_back();
  // The mask goes on to the next level.
  void close() override;
};

// Builds the dialog under the dialog host's node, hidden.
TipsResult& buildTipsResult(Node& host);

}  // namespace mervalo

// The out-of-energy offer: a level start (or a retry, or the next level after a win) needs a unit and
// there is none. A rewarded video gives 2 units and lets the waiting action go on; the day allows 20.
#pragma once

#include <functional>
#include <string>

#include "game/services/dialog.h"

namespace mervalo {

class GameLayer;
class Label;
class MainBG;
class SceneFlow;
class TextCatalog;

class TipsNoSpirit : public TipsDialog {
 public:
  static constexpr int kSpiritPerVideo = 2;

  TipsNoSpirit() : TipsDialog(DialogId::TipsNoSpirit) {}

  SceneFlow* _Main = nullptr;
  MainBG* _MainBG = nullptr;
  GameLayer* _GameLayer = nullptr;  // wired once the board exists: leaving over a board goes home
  const TextCatalog* catalog = nullptr;
  Label* lab_receive = nullptr;
  Label* lab_str = nullptr;  // the energy videos left today
  Label* lab_text = nullptr;
  // The action waiting for energy; it runs once, and never if the player leaves without.
  std::function<void()> tipsCallback;

  void show() override { show({}); }
  void show(std::function<void()> action);
  // Spends one of the day's videos before asking for it, so a video left unfinished still counts.
  void btn_get();
  // Leaves without energy: the waiting action is dropped, and a board showing is given up.
  void close() override;

 private:
  void paid();
};

// Builds the dialog under the dialog host's node, hidden.
TipsNoSpirit& buildTipsNoSpirit(Node& host);

}  // namespace mervalo

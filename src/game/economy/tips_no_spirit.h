// The out-of-energy offer: a level start (or a retry, or the next level after a win) needs a unit and
// there is none. A rewarded video gives 2 units and lets the waiting action go on; the day allows 20.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "game/services/dialog.h"

namespace mervalo {

class CrossAndroidObject;
class GameLayer;
class Label;
class MainBG;
class Navigation;
class Notices;
class Public;
class ScreenRefresh;
class TextCatalog;

class TipsNoSpirit : public TipsDialog {
 public:
  static constexpr int kSpiritPerVideo = 2;

  // The board, looked up at each use: it is built after this dialog.
  using BoardLookup = std::function<GameLayer*()>;
  // The scene controller's roles this dialog uses: the toast, the top bar's refresh, and going home.
  struct Roles {
    Navigation& navigation;
    ScreenRefresh& screens;
    Notices& notices;
  };

  TipsNoSpirit(Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog, MainBG& bar, Roles roles,
               BoardLookup board)
      : TipsDialog(DialogId::TipsNoSpirit),
        pub_(pub),
        bridge_(bridge),
        catalog_(catalog),
        bar_(bar),
        roles_(roles),
        board_(std::move(board)) {}

  Label* lab_receive = nullptr;
  Label* lab_str = nullptr;  // the energy videos left today
  Label* lab_text = nullptr;
  // The action waiting for energy; it runs once, and never if the player leaves without.
  std::function<void()> tipsCallback;

  void show() override { show({}); }
  void show(std::function<void()> action);
  // Spends one of the day's videos before asking for it, so a video left unfinished still counts.
  void onGet();
  // Leaves without energy: the waiting action is dropped, and a board showing is given up.
  void close() override;

 private:
  void paid();

  Public& pub_;
  CrossAndroidObject& bridge_;
  const TextCatalog& catalog_;
  MainBG& bar_;
  Roles roles_;
  BoardLookup board_;
};

// Builds the dialog under the dialog host's node, hidden.
TipsNoSpirit& buildTipsNoSpirit(Node& host, Public& pub, CrossAndroidObject& bridge,
                                const TextCatalog& catalog, MainBG& bar, TipsNoSpirit::Roles roles,
                                TipsNoSpirit::BoardLookup board);

}  // namespace mervalo

// The settings dialog of the main menu and the in-game menu, which adds return and retry.
#pragma once

#include "game/menus/menu_dialog.h"

namespace mervalo {

class GameLayer;

class TipsMenu : public MenuDialog {
 public:
  explicit TipsMenu(const Links& links) : MenuDialog(DialogId::TipsMenu, links) {}
  void onClick(MenuButton type) override;
};

class TipsGameMenu : public MenuDialog {
 public:
  // `board` is the board it returns from or deals again.
  TipsGameMenu(const Links& links, GameLayer& board)
      : MenuDialog(DialogId::TipsGameMenu, links), board_(board) {}

  Label* lab_return = nullptr;
  Label* lab_retry = nullptr;

  void onClick(MenuButton type) override;

 protected:
  void refreshTexts() override;

 private:
  // Home: the level is given up, nothing refunded or charged, no advert.
  void returnToMenu();
  // The same level dealt anew, free: a restart, not a second life.
  void retry();

  GameLayer& board_;
};

// Both built hidden under the dialog host's node.
TipsMenu& buildTipsMenu(Node& host, const MenuDialog::Links& links);
TipsGameMenu& buildTipsGameMenu(Node& host, const MenuDialog::Links& links, GameLayer& board);

}  // namespace mervalo

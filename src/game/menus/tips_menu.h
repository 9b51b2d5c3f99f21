// The settings dialog of the main menu and the in-game menu, which adds return and retry.
#pragma once

#include "game/menus/menu_dialog.h"

namespace mervalo {

class UIGame;

class TipsMenu : public MenuDialog {
 public:
  TipsMenu() : MenuDialog(DialogId::TipsMenu) {}
  void onClick(MenuButton type) override;
};

class TipsGameMenu : public MenuDialog {
 public:
  TipsGameMenu() : MenuDialog(DialogId::TipsGameMenu) {}

  UIGame* _UIGame = nullptr;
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
};

// Both built hidden under the dialog host's node.
TipsMenu& buildTipsMenu(Node& host);
TipsGameMenu& buildTipsGameMenu(Node& host);

}  // namespace mervalo

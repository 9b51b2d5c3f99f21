// The level select: 300 level buttons on pages of 35, made once, their looks refreshed from the player
// record on every showing; it takes the main menu's place while it shows.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/services/prefab.h"

namespace mervalo {

class Label;
class LevelCell;
class MainBG;
class Navigation;
class PageView;
class Public;

class UILevel : public Component {
 public:
  static constexpr int kPerPage = 35;
  static constexpr int kColumns = 5;

  // `menuGroup` is the main menu's own group, hidden while this shows; `bar` changes its background
  // meanwhile.
  UILevel(Public& pub, Navigation& navigation, MainBG& bar, Node& menuGroup)
      : pub_(pub), navigation_(navigation), bar_(bar), menuGroup_(menuGroup) {}

  Prefab LevelCell;            // builds one level button (a node carrying LevelCell) under a page
  Node* PageView = nullptr;    // carries the pager
  Node* Content = nullptr;     // the pages
  Label* lab_title = nullptr;  // the menu fills it with its levels caption
  std::vector<mervalo::LevelCell*> listLevelCell;

  void init();
  void createLevelCell();
  void refresh();
  // Also turns the pager to the page of the newest unlocked level, where the player is headed.
  void show();
  void hide();
  // A level button's tap: the level starts as the menus start it, energy rules included; the scene
  // controller puts this screen away once it does.
  void startLevel(int level);

  // Where button i of a page sits on it: five columns, seven rows, row by row from the top left.
  static Vec2 cellPosition(int i);
  mervalo::PageView* pager() const;
  bool showing() const;

 private:
  Public& pub_;
  Navigation& navigation_;
  MainBG& bar_;
  Node& menuGroup_;
};

}  // namespace mervalo

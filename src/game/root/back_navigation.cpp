#include "game/root/back_navigation.h"

#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/main.h"
#include "game/shell/page_view.h"
#include "game/shell/ui_level.h"
#include "game/shell/ui_main.h"

namespace mervalo {
namespace {

// The level select, while it is what the player looks at.
UILevel* shownLevelSelect(const Main& main) {
  UIMain* menu = main.uiMain();
  UILevel* select = menu ? menu->levelSelect() : nullptr;
  return select && select->showing() ? select : nullptr;
}

}  // namespace

bool goBack(Main& main) {
  Tips* tips = main.tips();
  if (tips && tips->back()) return true;
  if (UIMain* menu = main.uiMain(); menu && menu->back()) return true;
  GameLayer* layer = main.gameLayer();
  if (layer && main.boardScreen()->activeInHierarchy()) {
    // Never the level itself: a key pressed by mistake must not throw away a board.
    if (tips && tips->TipsGameMenu) tips->TipsGameMenu->show();
    return true;
  }
  return false;
}

bool turnLevelSelectPage(Main& main, int step) {
  UILevel* select = shownLevelSelect(main);
  const Tips* tips = main.tips();
  if (!select || (tips && tips->openDialog()) || !select->pager()) return false;
  const int before = select->pager()->nowPageIndex();
  select->pager()->turn(step);
  return select->pager()->nowPageIndex() != before;
}

int levelSelectPage(const Main& main) {
  const UILevel* select = shownLevelSelect(main);
  return select && select->pager() ? select->pager()->nowPageIndex() : -1;
}

}  // namespace mervalo

/*
 * Fills the pages with level buttons once and swaps this screen with the main menu's group. show
 * refreshes the button looks from the player's record before turning the pager, and hide brings
 * the menu and its backdrop back. An index into listLevelCell is the zero-based level number,
 * which the star record and the page arithmetic share.
 */
#include "game/shell/ui_level.h"

#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "game/data/level_info.h"
#include "game/data/public.h"
#include "game/economy/main_bg.h"
#include "game/services/scene_flow.h"
#include "game/shell/level_cell.h"
#include "game/shell/page_view.h"

namespace mervalo {

Vec2 UILevel::cellPosition(int i) {
  // Button 7 is in column 2 of row 1: x = 2 * 200 - 415 = -15, y = 575 - 195 = 380.
  return {static_cast<float>((i % kColumns) * 200 - 415), static_cast<float>(575 - (i / kColumns) * 195)};
}

mervalo::PageView* UILevel::pager() const {
  return PageView ? PageView->getComponent<mervalo::PageView>() : nullptr;
}

bool UILevel::showing() const { return node().activeInHierarchy(); }

void UILevel::init() { createLevelCell(); }

void UILevel::createLevelCell() {
  if (!LevelCell || !Content || !listLevelCell.empty()) return;
  // Pages fill row by row until the last level; a layout with fewer pages gets fewer buttons.
  const auto more = [this] { return static_cast<int>(listLevelCell.size()) < kLevelCount; };
  for (int p = 0; p < Content->childCount() && more(); ++p) {
    Node& page = *Content->child(p);
    for (int i = 0; i < kPerPage && more(); ++i) {
      Node& made = LevelCell(page);
      auto* cell = made.getComponent<mervalo::LevelCell>();
      if (!cell) return;
      listLevelCell.push_back(cell);
      // The name counts from 1 but init takes the level from 0: the first button of page 1 is
      // "Level36" and gets 35.
      made.setName("Level" + std::to_string(kPerPage * p + i + 1));  // a name scripts and trees can say
      made.setLocalPosition(cellPosition(i));
      cell->init(kPerPage * p + i);
    }
  }
  if (auto* view = pager()) view->pageTo(0);
}

void UILevel::refresh() {
  const LocalStorage& record = pub_.localStorage;
  for (std::size_t i = 0; i < listLevelCell.size(); ++i) {
    const int level = static_cast<int>(i);
    // The level equal to MaxLevel is open too: a MaxLevel of 3 locks from index 4 on.
    if (level > record.MaxLevel) {
      listLevelCell[i]->changeState(LevelLook::Disable, 0);
    } else if (i < record.LevelStar.size()) {
      listLevelCell[i]->changeState(LevelLook::Enable, record.LevelStar[i]);
    }
  }
}

void UILevel::show() {
  menuGroup_.setActive(false);
  node().setActive(true);
  bar_.changeBG(Backdrop::UILevel);
  refresh();
  // Without buttons the upper bound below would be -1, under the lower bound, which std::clamp
  // does not allow.
  if (auto* view = pager(); view && !listLevelCell.empty()) {
    const int newest = std::clamp(pub_.localStorage.MaxLevel, 0, static_cast<int>(listLevelCell.size()) - 1);
    // A MaxLevel of 40 opens page 40 / 35 = 1.
    view->pageTo(newest / kPerPage);
  }
}

void UILevel::hide() {
  menuGroup_.setActive(true);
  node().setActive(false);
  bar_.changeBG(Backdrop::Main);
}

void UILevel::startLevel(int level) { navigation_.showScene(SceneType::Game, level); }

}  // namespace mervalo

/*
 * Fills one level button from a zero-based level index and passes its tap, with that index, to the
 * level select.
 */
#include "game/shell/level_cell.h"

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/shell/ui_level.h"

namespace mervalo {

void LevelCell::init(int level) {
  LevelIndex = level;
  node().setLocalScale(kScale);
  // Index 0 is shown as level 1.
  const std::string number = std::to_string(level + 1);
  if (lab_DisableLevel) lab_DisableLevel->setText(number);
  if (lab_EnableLevel) lab_EnableLevel->setText(number);
}

void LevelCell::changeState(LevelLook type, int starcount) {
  const bool open = type == LevelLook::Enable;
  if (DisableCell) DisableCell->setActive(!open);
  if (EnableCell) EnableCell->setActive(open);
  if (!open) return;
  // Bounded by the array as well: a count of 2 lights slots 0 and 1, a count of 5 stops after slot
  // 2.
  for (int k = 0; k < starcount && k < static_cast<int>(Enable_Star.size()); ++k)
    if (Image* star = Enable_Star[static_cast<std::size_t>(k)]) star->texture = res_star;
}

void LevelCell::startGame() { select_.startLevel(LevelIndex); }

}  // namespace mervalo

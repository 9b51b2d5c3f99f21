// One button of the level select: the level's number with its stars once it is unlocked, a lock before.
#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"

namespace mervalo {

class Image;
class Label;
class UILevel;

enum class LevelLook { Enable, Disable };

class LevelCell : public Component {
 public:
  static constexpr float kScale = 0.85f;

  // The level select it sits on, which starts its level.
  explicit LevelCell(UILevel& select) : select_(select) {}

  Node* DisableCell = nullptr;
  Node* EnableCell = nullptr;
  std::array<Image*, 3> Enable_Star{};
  Label* lab_DisableLevel = nullptr;
  Label* lab_EnableLevel = nullptr;
  std::string res_star = "art/ui/icon_star_on.png";
  int LevelIndex = 0;

  void init(int level);
  // Stars beyond `starcount` keep the picture they have: stars are only ever won, never taken back.
  void changeState(LevelLook type, int starcount);
  // The button's tap. Locked buttons do not call it; the energy rules are the scene controller's.
  void startGame();

 private:
  UILevel& select_;
};

}  // namespace mervalo

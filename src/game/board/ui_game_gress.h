// The progress bar above the board: the fill follows the share of tiles removed, three stars light up.
#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"

namespace mervalo {

class SoundPlayer;

class UIGameGress : public Component {
 public:
  static constexpr float kFullWidth = 658;
  static constexpr float kHeight = 37;
  static constexpr float kFillSeconds = 0.1f;

  explicit UIGameGress(SoundPlayer& sound) : sound_(sound) {}

  std::string star_show = "art/ui/icon_star_on.png";
  std::string star_hide = "art/ui/icon_star_off.png";
  Node* GressIndex = nullptr;
  std::array<Node*, 3> star{};

  void updateProgress(float nowCount);
  void starShow(int count);

  // How many stars are lit now.
  int litStars() const;

 private:
  SoundPlayer& sound_;  // a star lights with a sound
};

}  // namespace mervalo

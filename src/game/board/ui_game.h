// The board's toolbar: the three paid aids, the in-game menu button, the cash-mode badge.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace mervalo {

class GameLayer;
class Label;

// The toolbar's buttons, by the names their nodes carry.
enum class UIGameButton { btn_setting, btn_backup, btn_tip, btn_repeat, btn_kabao };

class UIGame : public Component {
 public:
  static constexpr int kBackupCost = 50;
  static constexpr int kTipCost = 150;
  static constexpr int kRepeatCost = 100;

  GameLayer* _GameLayer = nullptr;
  Node* btn_setting = nullptr;
  Node* btn_backup = nullptr;
  Node* btn_tip = nullptr;
  Node* btn_repeat = nullptr;
  Node* doubleReward = nullptr;
  Node* Tips = nullptr;  // the dialog host, wired by the root
  Label* temp = nullptr;

  void onEnable() override;
  void onClick(UIGameButton type);
  void tempbtn();

 private:
  void useAid(int cost, bool (GameLayer::*aid)(const std::function<void()>&));
};

}  // namespace mervalo

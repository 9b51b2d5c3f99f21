// The board's toolbar: the three paid aids, the in-game menu button, the cash-mode badge.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace mervalo {

class CrossAndroidObject;
class GameLayer;
class Label;
class Public;
class RefillOffers;
class ScreenRefresh;
class SoundPlayer;
class Tips;

// The toolbar's buttons, by the names their nodes carry.
enum class UIGameButton { btn_setting, btn_backup, btn_tip, btn_repeat, btn_kabao };

class UIGame : public Component {
 public:
  static constexpr int kBackupCost = 50;
  static constexpr int kTipCost = 150;
  static constexpr int kRepeatCost = 100;

  // `tips` is the dialog host: the in-game menu and the payout-card popup open under it.
  UIGame(Public& pub, SoundPlayer& sound, CrossAndroidObject& bridge, GameLayer& board, Tips& tips,
         RefillOffers& offers, ScreenRefresh& refresh);

  GameLayer& board() const { return board_; }

  Node* btn_setting = nullptr;
  Node* btn_backup = nullptr;
  Node* btn_tip = nullptr;
  Node* btn_repeat = nullptr;
  Node* doubleReward = nullptr;
  Label* temp = nullptr;

  void onEnable() override;
  void onClick(UIGameButton type);
  void tempbtn();

 private:
  void useAid(int cost, bool (GameLayer::*aid)(const std::function<void()>&));

  Public& pub_;
  SoundPlayer& sound_;
  CrossAndroidObject& bridge_;
  GameLayer& board_;
  Tips& tips_;
  RefillOffers& offers_;
  ScreenRefresh& refresh_;
};

}  // namespace mervalo

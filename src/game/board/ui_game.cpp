#include "game/board/ui_game.h"

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/board/game_layer.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/scene_flow.h"
#include "game/services/sound_player.h"
#include "game/services/tips.h"

namespace mervalo {

UIGame::UIGame(Public& pub, SoundPlayer& sound, CrossAndroidObject& bridge, GameLayer& board, Tips& tips,
               RefillOffers& offers, ScreenRefresh& refresh)
    : pub_(pub),
      sound_(sound),
      bridge_(bridge),
      board_(board),
      tips_(tips),
      offers_(offers),
      refresh_(refresh) {}

void UIGame::onEnable() {
  if (doubleReward) doubleReward->setActive(pub_.isWangzhuan);
}

void UIGame::onClick(UIGameButton type) {
  switch (type) {
    case UIGameButton::btn_setting:
      if (tips_.TipsGameMenu) {
        tips_.TipsGameMenu->show();
      } else {
        board_.backToMenu();  // until the in-game menu exists, so no board is a dead end
      }
      return;
    case UIGameButton::btn_backup:
      useAid(kBackupCost, &GameLayer::undoLast);
      return;
    case UIGameButton::btn_tip:
      useAid(kTipCost, &GameLayer::hint);
      return;
    case UIGameButton::btn_repeat:
      useAid(kRepeatCost, &GameLayer::shuffleTiles);
      return;
    case UIGameButton::btn_kabao:
      // The click is counted in and out of cash mode, whether or not the popup can open.
      bridge_.logEvent("dualgiftcard_click", "");
      if (tips_.ChoosePay) {
        tips_.ChoosePay->show();
      } else {
        board_.log().write("Dialog not available: ChoosePay");
      }
      return;
  }
}

// An aid that finds nothing to do (empty tray, nothing to complete, nothing to shuffle) is free and silent.
void UIGame::useAid(int cost, bool (GameLayer::*aid)(const std::function<void()>&)) {
  if (pub_.localStorage.Gold - cost < 0) {
    offers_.showTipsMainNoGold();
    return;
  }
  // "Prop" sounds before whatever the aid sets off ("RemoveCell" of a hint's triple).
  if (!(board_.*aid)([this] { sound_.playSound(Sound::Prop); })) return;
  pub_.record().setGold(pub_.localStorage.Gold - cost);
  refresh_.refreshTitleInfo();
}

void UIGame::tempbtn() {
  board_.cleanCellMap();
  board_.init(board_.LevelIndex + 1);
  if (temp) temp->setText(std::to_string(board_.LevelIndex + 1));
}

}  // namespace mervalo

#include "game/board/ui_game.h"

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/board/game_layer.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/play_sound.h"
#include "game/services/scene_flow.h"
#include "game/services/tips.h"

namespace mervalo {

void UIGame::onEnable() {
  if (doubleReward) doubleReward->setActive(Public::Instance().isWangzhuan);
}

void UIGame::onClick(UIGameButton type) {
  auto* tips = Tips ? Tips->getComponent<mervalo::Tips>() : nullptr;
  switch (type) {
    case UIGameButton::btn_setting:
      if (tips && tips->TipsGameMenu) {
        tips->TipsGameMenu->show();
      } else if (_GameLayer) {
        _GameLayer->backToMenu();  // until the in-game menu exists, so no board is a dead end
      }
      return;
    case UIGameButton::btn_backup:
      useAid(kBackupCost, &GameLayer::BackUpLast);
      return;
    case UIGameButton::btn_tip:
      useAid(kTipCost, &GameLayer::TipsCell);
      return;
    case UIGameButton::btn_repeat:
      useAid(kRepeatCost, &GameLayer::RandomShuffleCell);
      return;
    case UIGameButton::btn_kabao:
      // The click is counted in and out of cash mode, whether or not the popup can open.
      if (auto* bridge = CrossAndroidObject::Instance()) bridge->LogEvent("dualgiftcard_click", "");
      if (tips && tips->ChoosePay) {
        tips->ChoosePay->show();
      } else if (_GameLayer) {
        _GameLayer->log().write("Dialog not available: ChoosePay");
      }
      return;
  }
}

// An aid that finds nothing to do (empty tray, nothing to complete, nothing to shuffle) is free and silent.
void UIGame::useAid(int cost, bool (GameLayer::*aid)(const std::function<void()>&)) {
  if (!_GameLayer) return;
  Public& pub = Public::Instance();
  SceneFlow* main = _GameLayer->_Main;
  if (pub.localStorage.Gold - cost < 0) {
    if (main) main->ShowTipsMainNoGold();
    return;
  }
  // "Prop" sounds before whatever the aid sets off ("RemoveCell" of a hint's triple).
  if (!(_GameLayer->*aid)([] { playSound(Sound::Prop); })) return;
  pub.record().setGold(pub.localStorage.Gold - cost);
  if (main) main->RefreshTitleInfo();
}

void UIGame::tempbtn() {
  if (!_GameLayer) return;
  _GameLayer->cleanCellMap();
  _GameLayer->init(_GameLayer->LevelIndex + 1);
  if (temp) temp->setText(std::to_string(_GameLayer->LevelIndex + 1));
}

}  // namespace mervalo

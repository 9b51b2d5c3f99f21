#include "game/board/ui_game.h"

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/services/board_view_sound.h"
#include "game/board/game_layer.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/shell/main.h"
#include "game/services/tips.h"

namespace mervalo {

void UIGame::onEnable() {
  if (!Tips && _GameLayer && _GameLayer->_Main) Tips = _GameLayer->_Main->Tips;
  if (doubleReward) doubleReward->setActive(Public::Instance().isWangzhuan);
}

void UIGame::onClick(const std::string& type) {
  if (type == "btn_setting") {
    auto* tips = Tips ? Tips->getComponent<mervalo::Tips>() : nullptr;
    if (tips && tips->TipsGameMenu) {
      tips->TipsGameMenu->show();
    } else if (_GameLayer) {
      _GameLayer->backToMenu();  // until the in-game menu exists, so no board is a dead end
    }
  } else if (type == "btn_backup") {
    useAid(kBackupCost, &GameLayer::BackUpLast);
  } else if (type == "btn_tip") {
    useAid(kTipCost, &GameLayer::TipsCell);
  } else if (type == "btn_repeat") {
    useAid(kRepeatCost, &GameLayer::RandomShuffleCell);
  } else if (type == "btn_kabao") {
    // The click is counted in and out of cash mode, whether or not the popup can open.
    if (auto* bridge = CrossAndroidObject::Instance()) bridge->LogEvent("dualgiftcard_click", "");
    auto* tips = Tips ? Tips->getComponent<mervalo::Tips>() : nullptr;
    if (tips && tips->ChoosePay) {
      tips->ChoosePay->show();
    } else if (_GameLayer && _GameLayer->_Main && _GameLayer->_Main->context().log) {
      _GameLayer->_Main->context().log->write("Dialog not available: ChoosePay");
    }
  }
}

// An aid that finds nothing to do (empty tray, nothing to complete, nothing to shuffle) is free and silent.
void UIGame::useAid(int cost, bool (GameLayer::*aid)(const std::function<void()>&)) {
  if (!_GameLayer) return;
  Public& pub = Public::Instance();
  Main* main = _GameLayer->_Main;
  if (pub.localStorage.Gold - cost < 0) {
    if (main) main->ShowTipsMainNoGold();
    return;
  }
  // "Prop" sounds before whatever the aid sets off ("RemoveCell" of a hint's triple).
  if (!(_GameLayer->*aid)([] { playSound("Prop"); })) return;
  pub.localStorage.Gold -= cost;
  pub.prefs().setInt("Gold", pub.localStorage.Gold);
  if (main) main->RefreshTitleInfo();
}

void UIGame::tempbtn() {
  if (!_GameLayer) return;
  _GameLayer->cleanCellMap();
  _GameLayer->init(_GameLayer->LevelIndex + 1);
  if (temp) temp->setText(std::to_string(_GameLayer->LevelIndex + 1));
}

}  // namespace mervalo

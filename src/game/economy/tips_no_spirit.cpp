#include "game/economy/tips_no_spirit.h"

#include <utility>

#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/economy/main_bg.h"
#include "game/economy/refill_view.h"
#include "game/services/scene_flow.h"
#include "game/services/tips.h"
#include "game/services/view_kit.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"

namespace mervalo {

void TipsNoSpirit::show(std::function<void()> action) {
  tipsCallback = std::move(action);
  open();
  const std::string& key = pub_.Language;
  catalog_.apply(lab_receive, text::noSpiritGet, key);
  catalog_.apply(lab_str, text::noSpiritLeft, key, {{"n", std::to_string(pub_.ShowADCount)}});
  catalog_.apply(lab_text, text::noSpiritTap, key);
}

void TipsNoSpirit::onGet() {
  if (closing()) return;
  // A tap while a video is asked for spends no allowance: the host shows one video for one request.
  if (bridge_.videoStanding()) return;
  if (pub_.ShowADCount <= 0) {
    roles_.notices.showTipsText(TipsMessage::SpiritMax);
    return;
  }
  pub_.record().setShowADCount(pub_.ShowADCount - 1);
  bridge_.showRewardedVideo(heardOnce([this](VideoOutcome result) {
    if (result == VideoOutcome::Succeed) {
      paid();
    } else {
      roles_.notices.showTipsText(TipsMessage::NOAD);
    }
  }));
}

void TipsNoSpirit::paid() {
  // The units the video gives, the one the waiting start spends and what that start pays (a reward's
  // gold) go to the store together.
  const auto together = pub_.record().together();
  bar_.addSpirit(kSpiritPerVideo, nullptr);
  roles_.screens.refreshTitleInfo();
  // Taken out before it runs: whatever the host sends later, the action goes on once.
  auto action = std::exchange(tipsCallback, {});
  if (!action) {
    close();
    return;
  }
  shrinkAndHide();
  action();
}

void TipsNoSpirit::close() {
  tipsCallback = {};
  shrinkAndHide([this] {
    GameLayer* board = board_ ? board_() : nullptr;
    if (!board || !board->node().activeInHierarchy()) return;
    // Whatever waited under this dialog (the fail or the reward dialog) belongs to the board given up.
    if (auto* tips = host()) tips->hideAll();
    board->cleanCellMap();
    roles_.navigation.showScene(SceneType::Main, 0);
  });
}

TipsNoSpirit& buildTipsNoSpirit(Node& host, Public& pub, CrossAndroidObject& bridge,
                                const TextCatalog& catalog, MainBG& bar, TipsNoSpirit::Roles roles,
                                TipsNoSpirit::BoardLookup board) {
  const RefillView view = buildRefillView(host, "TipsNoSpirit", "art/ui/icon_energy.png",
                                          "+" + std::to_string(TipsNoSpirit::kSpiritPerVideo));
  TipsNoSpirit& dialog =
      view.dialog->addComponent<TipsNoSpirit>(pub, bridge, catalog, bar, roles, std::move(board));
  dialog.lab_receive = view.lab_receive;
  dialog.lab_text = view.lab_text;
  // The day's count sits between the amount and the button, which moves down to make room.
  dialog.lab_str = &ui::label(*view.dialog, "lab_str", {0, -72}, {680, 50}, "Remaining times:20", 36,
                              ui::kInk, HAlign::Center, false);
  Node& get = view.btn_get->node();
  get.setLocalPosition({0, get.localPosition().y - 30});
  view.btn_get->onClick.add([&dialog] { dialog.onGet(); });
  return dialog;
}

}  // namespace mervalo

#include "game/economy/tips_no_gold.h"

#include "engine/scene/button.h"
#include "engine/scene/node.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/economy/refill_view.h"
#include "game/services/scene_flow.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"

namespace mervalo {

void TipsNoGold::show() {
  open();
  if (!catalog) return;
  const std::string& key = Public::Instance().Language;
  catalog->apply(lab_receive, text::noGoldGet, key);
  catalog->apply(lab_text, text::noGoldTap, key);
}

void TipsNoGold::btn_get() {
  if (closing()) return;
  auto* bridge = CrossAndroidObject::Instance();
  if (!bridge) return;
  bridge->showRewardedVideo(heardOnce([this](VideoOutcome result) {
    if (result == VideoOutcome::Succeed) {
      Public& pub = Public::Instance();
      pub.record().setGold(pub.localStorage.Gold + kGoldPerVideo);
      if (_Main) _Main->RefreshTitleInfo();
      close();
    } else {
      if (_Main) _Main->ShowTipsText(TipsMessage::NOAD);
    }
  }));
}

TipsNoGold& buildTipsNoGold(Node& host) {
  const RefillView view = buildRefillView(host, "TipsNoGold", "art/ui/icon_coin.png",
                                          "+" + std::to_string(TipsNoGold::kGoldPerVideo));
  TipsNoGold& dialog = view.dialog->addComponent<TipsNoGold>();
  dialog.lab_receive = view.lab_receive;
  dialog.lab_text = view.lab_text;
  view.btn_get->onClick.add([&dialog] { dialog.btn_get(); });
  return dialog;
}

}  // namespace mervalo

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
  const std::string& key = pub_.Language;
  catalog_.apply(lab_receive, text::noGoldGet, key);
  catalog_.apply(lab_text, text::noGoldTap, key);
}

void TipsNoGold::onGet() {
  if (closing()) return;
  // A tap while a video is asked for does nothing: the standing request is the one this dialog hears.
  if (bridge_.videoStanding()) return;
  bridge_.showRewardedVideo(heardOnce([this](VideoOutcome result) {
    if (result == VideoOutcome::Succeed) {
      pub_.record().setGold(pub_.localStorage.Gold + kGoldPerVideo);
      screens_.refreshTitleInfo();
      close();
    } else {
      notices_.showTipsText(TipsMessage::NOAD);
    }
  }));
}

TipsNoGold& buildTipsNoGold(Node& host, Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog,
                            ScreenRefresh& screens, Notices& notices) {
  const RefillView view = buildRefillView(host, "TipsNoGold", "art/ui/icon_coin.png",
                                          "+" + std::to_string(TipsNoGold::kGoldPerVideo));
  TipsNoGold& dialog = view.dialog->addComponent<TipsNoGold>(pub, bridge, catalog, screens, notices);
  dialog.lab_receive = view.lab_receive;
  dialog.lab_text = view.lab_text;
  view.btn_get->onClick.add([&dialog] { dialog.onGet(); });
  return dialog;
}

}  // namespace mervalo

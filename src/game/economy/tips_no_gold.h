// The out-of-gold offer: an aid costs more than the player has; a rewarded video gives 60 gold.
#pragma once

#include "game/services/dialog.h"

namespace mervalo {

class CrossAndroidObject;
class Label;
class Notices;
class Public;
class ScreenRefresh;
class TextCatalog;

class TipsNoGold : public TipsDialog {
 public:
  static constexpr int kGoldPerVideo = 60;

  TipsNoGold(Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog, ScreenRefresh& screens,
             Notices& notices)
      : TipsDialog(DialogId::TipsNoGold),
        pub_(pub),
        bridge_(bridge),
        catalog_(catalog),
        screens_(screens),
        notices_(notices) {}

  Label* lab_receive = nullptr;
  Label* lab_text = nullptr;

  void show() override;
  // The video; the gold comes only with "succeed", and the aid is not applied by itself.
  void onGet();
  void close() override { shrinkAndHide(); }

 private:
  Public& pub_;
  CrossAndroidObject& bridge_;
  const TextCatalog& catalog_;
  ScreenRefresh& screens_;
  Notices& notices_;
};

// Builds the dialog under the dialog host's node, hidden.
TipsNoGold& buildTipsNoGold(Node& host, Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog,
                            ScreenRefresh& screens, Notices& notices);

}  // namespace mervalo

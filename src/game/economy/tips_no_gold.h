// The out-of-gold offer: an aid costs more than the player has; a rewarded video gives 60 gold.
#pragma once

#include "game/services/dialog.h"

namespace mervalo {

class Label;
class SceneFlow;
class TextCatalog;

class TipsNoGold : public TipsDialog {
 public:
  static constexpr int kGoldPerVideo = 60;

  TipsNoGold() : TipsDialog(DialogId::TipsNoGold) {}

  SceneFlow* _Main = nullptr;
  const TextCatalog* catalog = nullptr;
  Label* lab_receive = nullptr;
  Label* lab_text = nullptr;

  void show() override;
  // The video; the gold comes only with "succeed", and the aid is not applied by itself.
  void btn_get();
  void close() override { shrinkAndHide(); }
};

// Builds the dialog under the dialog host's node, hidden.
TipsNoGold& buildTipsNoGold(Node& host);

}  // namespace mervalo

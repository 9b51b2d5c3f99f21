/*
 * Keeps one popup node on one of two panels, steered by ChooseType. A tap in onEventButton changes
 * that state first, shrinks the node away and schedules showPanel, which opens it again and
 * redraws from the new state. A pick goes to the record at once while Change stays in memory, so
 * closing can go back to what the record holds.
 */
#include "game/economy/choose_pay_popup.h"

#include "engine/anim/tween.h"
#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"

namespace mervalo {

void ChoosePayPopup::start() {
  if (auto stored = pub_.record().chooseType()) ChooseType = *stored;
  loaded_ = true;
  refreshPanels();
}

// Until start has run, ChooseType may not reflect the record, so the record is asked first and
// ChooseType is the fallback.
int ChoosePayPopup::currentChooseType() const {
  return loaded_ ? ChooseType : pub_.record().chooseType().value_or(ChooseType);
}

void ChoosePayPopup::showPanel() {
  reshow_.cancel();
  open();
  refreshPanels();
}

void ChoosePayPopup::putAway() {
  // A return still waiting from a tap is dropped first, or it could open the popup again after it
  // was put away.
  reshow_.cancel();
  // Already shrunk away by a tap: only the mask is left to put away.
  if (!node().activeSelf()) {
    hide();
    return;
  }
  shrinkAndHide();
}

void ChoosePayPopup::onClose() {
  // With a card stored, Change followed by the mask takes ChooseType from 1 to 0 and back to 1.
  ChooseType = pub_.record().cardPicked() ? 1 : 0;
  putAway();
}

void ChoosePayPopup::pick(int card, const char* event) {
  bridge_.logEvent(event, "");
  ChooseType = 1;
  pub_.record().setCardChoice(card, ChooseType);
}

void ChoosePayPopup::onEventButton(std::string_view type) {
  if (type == "Choose1") {
    pick(0, "dualgiftcard_choose1");
  } else if (type == "Choose2") {
    pick(1, "dualgiftcard_choose2");
  } else if (type == "Change") {
    ChooseType = 0;  // in memory only: the mask brings the stored card back
  }
  Node& self = node();
  tween::killAll(self);
  // The shrink takes 0.15 s and the return comes at 0.2 s, so the hide is due before showPanel
  // opens the node again.
  tween::scale(self, 0.0f, kTapShrinkSeconds).onComplete([this] { hideSelf(); });
  // The mask stays up in between; if something put it away meanwhile, the popup stays away too.
  reshow_ = later(
      [this] {
        Node* host = hostNode();
        if (host && host->activeSelf()) showPanel();
      },
      kReshowSeconds);
}

void ChoosePayPopup::refreshPanels() {
  if (ChooseType == 1) {
    if (Choose) Choose->setActive(false);
    if (Change) Change->setActive(true);
    refreshChange();
  } else if (ChooseType == 0) {
    if (Choose) Choose->setActive(true);
    if (Change) Change->setActive(false);
    refreshChoose();
  }
  i18n();
}

void ChoosePayPopup::refreshChoose() {
  const int country = countryIndex(pub_.Language);
  // A language without a country index leaves the pictures as they are; refreshChange falls back
  // to index 0 instead.
  if (country < 0) return;
  const auto i = static_cast<std::size_t>(country);
  if (Choose_ImgPay[0]) Choose_ImgPay[0]->texture = Res_Pay1[i];
  if (Choose_ImgPay[1]) Choose_ImgPay[1]->texture = Res_Pay2[i];
}

void ChoosePayPopup::refreshChange() {
  const Public& pub = pub_;
  const auto i = static_cast<std::size_t>(std::max(countryIndex(pub.Language), 0));
  if (Change_ImgPay) Change_ImgPay->texture = pub.DoubleWangzhuanType != 0 ? Res_Pay2[i] : Res_Pay1[i];
}

void ChoosePayPopup::i18n() {
  const std::string& key = pub_.Language;
  catalog_.apply(Choose_Labtitle, text::cardChooseTitle, key);
  catalog_.apply(Choose_Labstr, text::cardChooseText, key);
  for (Label* caption : Choose_Labbtn) catalog_.apply(caption, text::cardChoose, key);
  catalog_.apply(Choose_LabOR, text::cardOr, key);
  catalog_.apply(Change_Labtitle, text::cardConfirmTitle, key);
  catalog_.apply(Change_Labstr, text::cardConfirmText, key);
  catalog_.apply(Change_Labbtn, text::cardChange, key);
  catalog_.apply(lab_close, text::cardTap, key);
}

}  // namespace mervalo

#include "game/menus/menu_dialog.h"

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/sound_player.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"
#include "game/text/tips_language.h"
#include "game/text/under_line_text.h"

namespace mervalo {

MenuDialog::MenuDialog(DialogId id, const Links& links)
    : TipsDialog(id),
      pub_(links.pub),
      sound_(links.sound),
      bridge_(links.bridge),
      language_(links.language),
      catalog_(links.catalog) {}

void MenuDialog::show() {
  open();
  const bool on = pub_.isSound;
  if (btn_sound) btn_sound->texture = spr_sound[on ? 1 : 0];
  placeKnob(on ? kKnobOn : kKnobOffAtOpening);
  refreshTexts();
  // The underlines follow the link labels' texts, set just now.
  for (Node* link : {privacy_but, team_but})
    if (auto* underline = link ? link->getComponent<UnderLineText>() : nullptr) underline->showUnderLine();
}

void MenuDialog::refreshTexts() {
  const std::string& key = pub_.Language;
  catalog_.apply(lab_menu, text::settingsTitle, key);
  catalog_.apply(lab_lang, text::settingsLanguage, key);
  catalog_.apply(lab_text, text::settingsTap, key);
  catalog_.apply(lab_privacy, text::settingsPrivacy, key);
  catalog_.apply(lab_team, text::settingsTerms, key);
}

void MenuDialog::close() {
  if (closing()) return;
  bridge_.showInterstitialAd();
  shrinkAndHide();
}

void MenuDialog::onClick(MenuButton type) {
  if (closing()) return;
  switch (type) {
    case MenuButton::btn_sound:
      switchSound();
      return;
    case MenuButton::btn_language:
      openLanguage();
      return;
    case MenuButton::btn_return:
    case MenuButton::btn_retry:
      return;  // the in-game menu's
  }
}

// The click is played before the switch: switching on is silent, switching off is heard.
void MenuDialog::switchSound() {
  sound_.playSound(Sound::btn_select);
  const bool on = pub_.isSound;
  if (btn_sound) btn_sound->texture = spr_sound[on ? 0 : 1];
  placeKnob(on ? kKnobSwitchedOff : kKnobOn);
  sound_.setSound(!on);
}

// The picker takes the host over: this dialog shrinks away alone and the mask stays for the picker.
void MenuDialog::openLanguage() {
  shrink([this] { hideSelf(); });
  language_.show();
}

void MenuDialog::showPrivacyPage() { bridge_.webPageShow(pub_.privacyUrl); }

void MenuDialog::showTeamPage() { bridge_.webPageShow(pub_.termsUrl); }

void MenuDialog::placeKnob(float x) {
  if (btn_soundClick) btn_soundClick->setLocalPosition({x, btn_soundClick->localPosition().y});
}

}  // namespace mervalo

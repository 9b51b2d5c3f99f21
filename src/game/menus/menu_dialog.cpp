/*
 * Runs the sound switch, the language button, the two links and the closing for both settings
 * menus. Opening reads the sound state and the language from Public afresh, so the picture, the
 * knob and the captions agree with them at each showing. It calls refreshTexts virtually, so a
 * menu that adds captions has them filled in the same pass. Button taps arrive through onClick,
 * which drops them once the dialog is closing; the links go straight to the bridge.
 */
#include "game/menus/menu_dialog.h"

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/sound_manager.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"
#include "game/text/tips_language.h"
#include "game/text/under_line_text.h"

namespace mervalo {

void MenuDialog::show() {
  open();
  const bool on = Public::Instance().isSound;
  if (btn_sound) btn_sound->texture = spr_sound[on ? 1 : 0];
  placeKnob(on ? kKnobOn : kKnobOffAtOpening);
  refreshTexts();
  // The underlines follow the link labels' texts, set just now.
  for (Node* link : {privacy_but, team_but})
    if (auto* underline = link ? link->getComponent<UnderLineText>() : nullptr) underline->showUnderLine();
}

void MenuDialog::refreshTexts() {
  // With no catalog the labels keep the words they were built with.
  if (!catalog) return;
  const std::string& key = Public::Instance().Language;
  catalog->apply(lab_menu, text::settingsTitle, key);
  catalog->apply(lab_lang, text::settingsLanguage, key);
  catalog->apply(lab_text, text::settingsTap, key);
  catalog->apply(lab_privacy, text::settingsPrivacy, key);
  catalog->apply(lab_team, text::settingsTerms, key);
}

void MenuDialog::close() {
  // A tap on the mask during the shrink would otherwise ask for a second interstitial.
  if (closing()) return;
  if (auto* bridge = CrossAndroidObject::Instance()) bridge->showInterstitialAd();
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
  SoundManager::Instance()->PlaySound(Sound::btn_select);
  // This is the state being left, so the choices are reversed: when it is true, picture 0, the
  // knob at 57 and setSound(false) follow.
  const bool on = Public::Instance().isSound;
  if (btn_sound) btn_sound->texture = spr_sound[on ? 0 : 1];
  placeKnob(on ? kKnobSwitchedOff : kKnobOn);
  SoundManager::Instance()->setSound(!on);
}

// The picker takes the host over: this dialog shrinks away alone and the mask stays for the picker.
void MenuDialog::openLanguage() {
  shrink([this] { hideSelf(); });
  if (_TipsLanguage) _TipsLanguage->show();
}

void MenuDialog::showPrivacyPage() {
  if (auto* bridge = CrossAndroidObject::Instance()) bridge->webPageShow(Public::Instance().privateStr);
}

void MenuDialog::showTeamPage() {
  if (auto* bridge = CrossAndroidObject::Instance()) bridge->webPageShow(Public::Instance().teamStr);
}

void MenuDialog::placeKnob(float x) {
  if (btn_soundClick) btn_soundClick->setLocalPosition({x, btn_soundClick->localPosition().y});
}

}  // namespace mervalo

// What the settings dialog of the main menu and the in-game menu share: the sound switch, the language
// button, the two document links and the close with an interstitial.
#pragma once

#include <array>
#include <string>

#include "game/services/dialog.h"

namespace mervalo {

class CrossAndroidObject;
class Image;
class Label;
class Public;
class SoundPlayer;
class TextCatalog;
class TipsLanguage;
class UnderLineText;

// The menus' buttons, by the names their nodes carry; the settings dialog has the first two.
enum class MenuButton { btn_sound, btn_language, btn_return, btn_retry };

class MenuDialog : public TipsDialog {
 public:
  // The knob's x from the switch's left end: on, off as the dialog opens, and off just switched.
  static constexpr float kKnobOn = 197;
  static constexpr float kKnobOffAtOpening = 40;
  static constexpr float kKnobSwitchedOff = 57;

  // What both menus are built with: the root's objects, which outlive them.
  struct Links {
    Public& pub;
    SoundPlayer& sound;
    CrossAndroidObject& bridge;  // the interstitial and the two pages
    TipsLanguage& language;      // the picker the language button opens
    const TextCatalog& catalog;
  };

  MenuDialog(DialogId id, const Links& links);
  Image* btn_sound = nullptr;            // the switch; its picture shows the state
  Node* btn_soundClick = nullptr;        // the knob
  std::array<std::string, 2> spr_sound;  // 0 off, 1 on
  Label* lab_menu = nullptr;
  Label* lab_lang = nullptr;
  Label* lab_text = nullptr;
  Node* privacy_but = nullptr;
  Label* lab_privacy = nullptr;
  Node* team_but = nullptr;
  Label* lab_team = nullptr;

  void show() override;
  // The mask: an interstitial, which the dialog does not wait for, then away.
  void close() override;
  virtual void onClick(MenuButton type);
  void showPrivacyPage();
  void showTeamPage();

 protected:
  void switchSound();
  void openLanguage();
  virtual void refreshTexts();

  Public& pub_;
  SoundPlayer& sound_;
  CrossAndroidObject& bridge_;
  TipsLanguage& language_;
  const TextCatalog& catalog_;

 private:
  void placeKnob(float x);
};

}  // namespace mervalo

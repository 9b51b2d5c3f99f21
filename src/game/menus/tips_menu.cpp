/*
 * Builds the two settings dialogs and handles their taps. Both builders run buildMenu for the
 * sound switch and the language button, then buildFoot for the links and the bottom line; the
 * in-game one puts its own two buttons in between. The y that buildMenu hands back places what
 * follows, so it has to run first. The buttons call onClick on the dialog component, which passes
 * the shared ones down to MenuDialog and deals with return and retry here.
 */
#include "game/menus/tips_menu.h"

#include <utility>

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/services/sound_player.h"
#include "game/services/view_kit.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"
#include "game/text/under_line_text.h"

namespace mervalo {

// Every tap of this dialog clicks; the switch's click is its own, played before the switch moves.
void TipsMenu::onClick(MenuButton type) {
  if (type != MenuButton::btn_sound) sound_.playSound(Sound::btn_select);
  MenuDialog::onClick(type);
}

void TipsGameMenu::onClick(MenuButton type) {
  // A tap that lands while the dialog is going away is dropped, so a second return or retry can't
  // start on top of the first.
  if (closing()) return;
  switch (type) {
    case MenuButton::btn_return:
      returnToMenu();
      return;
    case MenuButton::btn_retry:
      retry();
      return;
    case MenuButton::btn_sound:
    case MenuButton::btn_language:
      MenuDialog::onClick(type);
      return;
  }
}

void TipsGameMenu::refreshTexts() {
  MenuDialog::refreshTexts();
  const std::string& key = pub_.Language;
  catalog_.apply(lab_return, text::settingsReturn, key);
  catalog_.apply(lab_retry, text::settingsRetry, key);
}

void TipsGameMenu::returnToMenu() {
  // Goes through shrinkAndHide and not close(), which would bring the interstitial. The board is
  // touched in the callback, once the dialog has gone.
  shrinkAndHide([this] { board_.backToMenu(); });
}

void TipsGameMenu::retry() {
  shrinkAndHide([this] { board_.repeatStartGame(); });
}

namespace {

constexpr float kWidth = 820;
constexpr Vec2 kSwitchSize{240, 96};
constexpr Vec2 kKnobSize{80, 80};

// A link as the player reads it: underlined words that open a page.
Node& linkLabel(Node& dialog, const char* name, Vec2 pos, const std::string& words, Label*& label) {
  // The label goes back through the reference parameter, for its text to be set later; the node is
  // the result, so that the caller can add the click handler.
  label = &ui::label(dialog, name, pos, {700, 56}, words, 34, ui::kInk, HAlign::Center, false);
  label->raycastTarget = true;  // the words themselves are the button
  Node& link = label->node();
  link.addComponent<Button>();
  UnderLineText& underline = link.addComponent<UnderLineText>();
  underline.text = label;
  return link;
}

// The rows both menus have, top down from `top`; returns the y under the language button.
template <class Dialog, class... Args>
Dialog& buildMenu(Node& host, const char* name, float height, float& nextY, Args&&... args) {
  Node& dialog = ui::dialogFrame(host, name, {0, 40}, {kWidth, height}, "Menu", 58);
  Dialog& menu = dialog.addComponent<Dialog>(std::forward<Args>(args)...);
  menu.lab_menu = dialog.find("Ribbon/Text")->getComponent<Label>();
  const float top = height / 2 - 170;

  ui::image(dialog, "SoundIcon", {-200, top}, {110, 110}, "art/ui/icon_sound_on.png").raycastTarget = false;
  Image& track = ui::image(dialog, "btn_sound", {120, top}, kSwitchSize, "art/ui/switch_on.png");
  menu.btn_sound = &track;
  menu.spr_sound = {"art/ui/switch_off.png", "art/ui/switch_on.png"};
  Button& toggle = track.node().addComponent<Button>();
  toggle.onClick.add([&menu] { menu.onClick(MenuButton::btn_sound); });
  // The knob's x counts from the switch's left end.
  Node& rail = ui::node(track.node(), "Rail", {-kSwitchSize.x / 2, 0}, {0, 0});
  // Built in the on position, like the track's picture. The rail starts 120 left of the track's
  // centre, so 197 lands 77 right of it and the 80 wide knob ends at 117, just inside the switch's
  // edge at 120.
  Image& knob = ui::image(rail, "btn_soundClick", {MenuDialog::kKnobOn, 0}, kKnobSize, "art/ui/knob.png");
  knob.raycastTarget = false;
  menu.btn_soundClick = &knob.node();

  Button& language = ui::button(dialog, "btn_language", {0, top - 160}, {480, 130},
                                "art/ui/button_medium_blue_normal.png", "Language", 48);
  menu.lab_lang = language.node().find("Text")->getComponent<Label>();
  language.onClick.add([&menu] { menu.onClick(MenuButton::btn_language); });
  // The language button's centre is 160 under `top` and the next row 150 under that. For height
  // 800, `top` is 230, the button sits at 70 and nextY is -80; for 1100 they are 380, 220 and 70.
  nextY = top - 310;
  return menu;
}

template <class Dialog>
void buildFoot(Dialog& menu, float y, float height) {
  Node& dialog = menu.node();
  // One above the other: some languages' names for the two pages are long.
  menu.privacy_but = &linkLabel(dialog, "privacy_but", {0, y}, "Privacy Policy", menu.lab_privacy);
  // `menu` has a template parameter's type, so `template` is needed for the `<` to be read as the
  // start of template arguments.
  menu.privacy_but->template getComponent<Button>()->onClick.add([&menu] { menu.showPrivacyPage(); });
  menu.team_but = &linkLabel(dialog, "team_but", {0, y - 70}, "Terms of Use", menu.lab_team);
  menu.team_but->template getComponent<Button>()->onClick.add([&menu] { menu.showTeamPage(); });
  menu.lab_text = &ui::label(dialog, "lab_text", {0, -height / 2 + 70}, {kWidth - 80, 50}, "Tap to continue",
                             34, ui::kInk, HAlign::Center, false);
}

}  // namespace

TipsMenu& buildTipsMenu(Node& host, const MenuDialog::Links& links) {
  constexpr float kHeight = 800;
  float y = 0;
  TipsMenu& menu = buildMenu<TipsMenu>(host, "TipsMenu", kHeight, y, links);
  // Puts the links at -100 and -170. The bottom line is counted from the dialog's lower edge: -400
  // + 70 = -330.
  buildFoot(menu, y - 20, kHeight);
  return menu;
}

TipsGameMenu& buildTipsGameMenu(Node& host, const MenuDialog::Links& links, GameLayer& board) {
  constexpr float kHeight = 1100;
  float y = 0;
  TipsGameMenu& menu = buildMenu<TipsGameMenu>(host, "TipsGameMenu", kHeight, y, links, board);
  Node& dialog = menu.node();
  Button& back = ui::button(dialog, "btn_return", {0, y}, {480, 130},
                            "art/ui/button_medium_orange_normal.png", "Return", 48);
  menu.lab_return = back.node().find("Text")->getComponent<Label>();
  back.onClick.add([&menu] { menu.onClick(MenuButton::btn_return); });
  Button& again = ui::button(dialog, "btn_retry", {0, y - 160}, {480, 130},
                             "art/ui/button_medium_green_normal.png", "Retry", 48);
  menu.lab_retry = again.node().find("Text")->getComponent<Label>();
  again.onClick.add([&menu] { menu.onClick(MenuButton::btn_retry); });
  // Return sits at 70 and retry at -90, so the links come at -260 and -330, above the bottom line
  // at -480.
  buildFoot(menu, y - 330, kHeight);
  return menu;
}

}  // namespace mervalo

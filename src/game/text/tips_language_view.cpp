/*
 * Lays out a language picker as a four-column grid with one button per country index, inside a
 * dialog frame. The TipsLanguage component is added to the dialog first, since the button
 * callbacks and the label pointers refer to it. A first pass creates the buttons under names
 * derived from their argument, and a second pass finds them again by that name to fill the
 * picker's individually named members. The returned reference is to the component held by the
 * dialog node.
 */
#include "game/text/tips_language_view.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/services/view_kit.h"
#include "game/text/country_keys.h"
#include "game/text/tips_language.h"

namespace mervalo {
namespace {

constexpr int kColumns = 4;
constexpr Vec2 kButtonSize{225, 110};
// The steps are 15 more than the button size both ways (240 over 225, 125 over 110), so neighbours
// keep an equal gap. Four columns span 3 * 240 + 225 = 945, inside the 1000 wide frame.
constexpr float kColumnStep = 240;
constexpr float kRowStep = 125;
constexpr float kTopRowY = 560;
constexpr Vec2 kCaptionPosition{0, -20};
constexpr Vec2 kCaptionSize{210, 36};

}  // namespace

TipsLanguage& buildTipsLanguage(Node& host, Public& pub, SoundPlayer& sound, const TextCatalog& catalog,
                                ScreenRefresh& refresh) {
  Node& dialog = ui::dialogFrame(host, "TipsLanguage", {0, 0}, {1000, 1560}, "Language", 58);
  TipsLanguage& picker = dialog.addComponent<TipsLanguage>(pub, sound, catalog, refresh);
  picker.lab_title = dialog.find("Ribbon/Text")->getComponent<Label>();

  for (int i = 0; i < kCountryCount; ++i) {
    const std::string_view argument = TipsLanguage::pickerArgument(i);
    // Columns are centred on x = 0 and rows go down from the top one. For i = 5 the column is 1
    // and the row 1, giving x = (1 - 1.5) * 240 = -120 and y = 560 - 125 = 435.
    const Vec2 pos{(static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kColumnStep,
                   kTopRowY - static_cast<float>(i / kColumns) * kRowStep};
    Button& button =
        ui::button(dialog, "btn_" + std::string(argument), pos, kButtonSize, TipsLanguage::flagPictures(i)[0],
                   std::string(kCountryKeys[static_cast<std::size_t>(i)]), 25);
    // The lambda copies only the view, so the characters pickerArgument returns must outlive the
    // button.
    button.onClick.add([&picker, argument] { picker.onClick(argument); });
    // The flag fills the top of the picture; the name sits under it.
    Node& caption = *button.node().find("Text");
    caption.setLocalPosition(kCaptionPosition);
    caption.setSize(kCaptionSize);
    picker.lab_names[static_cast<std::size_t>(i)] = caption.getComponent<Label>();
  }
  struct Named {
    Image* TipsLanguage::*button;
    TipsLanguage::Pictures TipsLanguage::*pictures;
    std::string_view argument;
  };
  const Named named[] = {
      {&TipsLanguage::btn_riyu, &TipsLanguage::spr_riyu, "riyu"},
      {&TipsLanguage::btn_hanyu, &TipsLanguage::spr_hanyu, "hanyu"},
      {&TipsLanguage::btn_yingyu, &TipsLanguage::spr_yingyu, "yingyu"},
      {&TipsLanguage::btn_taiyu, &TipsLanguage::spr_taiyu, "taiyu"},
      {&TipsLanguage::btn_feilvbin, &TipsLanguage::spr_feilvbin, "feilvbin"},
      {&TipsLanguage::btn_baxi, &TipsLanguage::spr_baxi, "baxi"},
      {&TipsLanguage::btn_eyu, &TipsLanguage::spr_eyu, "eyu"},
      {&TipsLanguage::btn_yuenan, &TipsLanguage::spr_yuenan, "yuenan"},
      {&TipsLanguage::btn_moxige, &TipsLanguage::spr_moxige, "moxige"},
      {&TipsLanguage::btn_yinni, &TipsLanguage::spr_yinni, "yinni"},
      {&TipsLanguage::btn_faguo, &TipsLanguage::spr_faguo, "faguo"},
      {&TipsLanguage::btn_deguo, &TipsLanguage::spr_deguo, "deguo"},
      {&TipsLanguage::btn_tuerqi, &TipsLanguage::spr_tuerqi, "tuerqi"},
      {&TipsLanguage::btn_aiji, &TipsLanguage::spr_aiji, "aiji"},
      {&TipsLanguage::btn_yindu, &TipsLanguage::spr_yindu, "yindu"},
      {&TipsLanguage::btn_bajisitan, &TipsLanguage::spr_bajisitan, "bajisitan"},
      {&TipsLanguage::btn_mengjiala, &TipsLanguage::spr_mengjiala, "mengjiala"},
  };
  // Each pair is the button's own flag, plain and framed; found by argument, so the tables cannot drift.
  for (const Named& n : named) {
    for (int i = 0; i < kCountryCount; ++i) {
      // The comparison is by text, so an argument that matches no index leaves its two members as
      // they were.
      if (TipsLanguage::pickerArgument(i) != n.argument) continue;
      picker.*n.pictures = TipsLanguage::flagPictures(i);
      // The name must be composed exactly as in the loop that made the buttons; otherwise the
      // image pointer is not set.
      if (Node* button = dialog.find("btn_" + std::string(n.argument)))
        picker.*n.button = button->getComponent<Image>();
    }
  }

  picker.lab_text = &ui::label(dialog, "lab_text", {0, -640}, {900, 70}, "Tap to continue", 40, ui::kInk,
                               HAlign::Center, false);
  return picker;
}

}  // namespace mervalo

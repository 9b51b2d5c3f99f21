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

// Two tints of one button: the current language stands out in green.
const TipsLanguage::Pictures kHighlightPair = {"art/ui/button_medium_blue_normal.png",
                                               "art/ui/button_medium_green_normal.png"};
constexpr const char* kPlainPicture = "art/ui/button_medium_orange_normal.png";

constexpr int kColumns = 4;
constexpr Vec2 kButtonSize{225, 110};
constexpr float kColumnStep = 240;
constexpr float kRowStep = 125;
constexpr float kTopRowY = 560;

}  // namespace

TipsLanguage& buildTipsLanguage(Node& host) {
  Node& dialog = ui::dialogFrame(host, "TipsLanguage", {0, 0}, {1000, 1560}, "Language", 58);
  TipsLanguage& picker = dialog.addComponent<TipsLanguage>();
  picker.lab_title = dialog.find("Ribbon/Text")->getComponent<Label>();

  for (TipsLanguage::Pictures* pictures :
       {&picker.spr_riyu, &picker.spr_hanyu, &picker.spr_yingyu, &picker.spr_taiyu, &picker.spr_feilvbin,
        &picker.spr_baxi, &picker.spr_eyu, &picker.spr_yuenan, &picker.spr_moxige, &picker.spr_yinni,
        &picker.spr_faguo, &picker.spr_deguo, &picker.spr_tuerqi, &picker.spr_aiji, &picker.spr_yindu,
        &picker.spr_bajisitan, &picker.spr_mengjiala})
    *pictures = kHighlightPair;

  for (int i = 0; i < kCountryCount; ++i) {
    const std::string_view argument = TipsLanguage::pickerArgument(i);
    const Vec2 pos{(static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kColumnStep,
                   kTopRowY - static_cast<float>(i / kColumns) * kRowStep};
    Button& button = ui::button(dialog, "btn_" + std::string(argument), pos, kButtonSize, kPlainPicture,
                                std::string(kCountryKeys[static_cast<std::size_t>(i)]), 30);
    button.onClick.add([&picker, argument] { picker.onClick(argument); });
    picker.lab_names[static_cast<std::size_t>(i)] = button.node().find("Text")->getComponent<Label>();
  }
  // The highlight buttons are found by name, so the table of pictures and the grid cannot drift apart.
  const std::pair<Image * TipsLanguage::*, const char*> named[] = {
      {&TipsLanguage::btn_riyu, "btn_riyu"},
      {&TipsLanguage::btn_hanyu, "btn_hanyu"},
      {&TipsLanguage::btn_yingyu, "btn_yingyu"},
      {&TipsLanguage::btn_taiyu, "btn_taiyu"},
      {&TipsLanguage::btn_feilvbin, "btn_feilvbin"},
      {&TipsLanguage::btn_baxi, "btn_baxi"},
      {&TipsLanguage::btn_eyu, "btn_eyu"},
      {&TipsLanguage::btn_yuenan, "btn_yuenan"},
      {&TipsLanguage::btn_moxige, "btn_moxige"},
      {&TipsLanguage::btn_yinni, "btn_yinni"},
      {&TipsLanguage::btn_faguo, "btn_faguo"},
      {&TipsLanguage::btn_deguo, "btn_deguo"},
      {&TipsLanguage::btn_tuerqi, "btn_tuerqi"},
      {&TipsLanguage::btn_aiji, "btn_aiji"},
      {&TipsLanguage::btn_yindu, "btn_yindu"},
      {&TipsLanguage::btn_bajisitan, "btn_bajisitan"},
      {&TipsLanguage::btn_mengjiala, "btn_mengjiala"},
  };
  for (const auto& [member, name] : named)
    if (Node* button = dialog.find(name)) picker.*member = button->getComponent<Image>();

  picker.lab_text = &ui::label(dialog, "lab_text", {0, -640}, {900, 70}, "Tap to continue", 40, ui::kInk,
                               HAlign::Center, false);
  return picker;
}

}  // namespace mervalo

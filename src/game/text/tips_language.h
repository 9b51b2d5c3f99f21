// The language picker: one button per country key; the 17 keys with a highlighted button show which one
// is current. A choice sets and stores the key and refreshes the screens that stay visible.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/services/dialog.h"

namespace mervalo {

class Image;
class Label;
class Public;
class ScreenRefresh;
class SoundPlayer;
class TextCatalog;

class TipsLanguage : public TipsDialog {
 public:
  using Pictures = std::array<std::string, 2>;  // 0 not selected, 1 selected

  // `refresh` redraws the screens that stay visible after a choice.
  TipsLanguage(Public& pub, SoundPlayer& sound, const TextCatalog& catalog, ScreenRefresh& refresh)
      : TipsDialog(DialogId::TipsLanguage), pub_(pub), sound_(sound), catalog_(catalog), refresh_(refresh) {}

  Image* btn_riyu = nullptr;
  Image* btn_hanyu = nullptr;
  Image* btn_yingyu = nullptr;
  Image* btn_taiyu = nullptr;
  Image* btn_feilvbin = nullptr;
  Image* btn_baxi = nullptr;
  Image* btn_eyu = nullptr;
  Image* btn_yuenan = nullptr;
  Image* btn_moxige = nullptr;
  Image* btn_yinni = nullptr;
  Image* btn_faguo = nullptr;
  Image* btn_deguo = nullptr;
  Image* btn_tuerqi = nullptr;
  Image* btn_aiji = nullptr;
  Image* btn_yindu = nullptr;
  Image* btn_bajisitan = nullptr;
  Image* btn_mengjiala = nullptr;
  Pictures spr_riyu, spr_hanyu, spr_yingyu, spr_taiyu, spr_feilvbin, spr_baxi, spr_eyu, spr_yuenan,
      spr_moxige, spr_yinni, spr_faguo, spr_deguo, spr_tuerqi, spr_aiji, spr_yindu, spr_bajisitan,
      spr_mengjiala;
  Label* lab_title = nullptr;
  Label* lab_text = nullptr;
  // Every button's caption, in country-index order: the key's language in its own words.
  std::array<Label*, 35> lab_names{};

  void show() override;
  void init();
  void onClick(std::string_view type);

  // The picker argument of each country index: the button's own name for 0 to 22, the key after that.
  static std::string_view pickerArgument(int countryIndex);
  // The flag button pictures of each country index; empty outside the 35.
  static Pictures flagPictures(int countryIndex);
  // The highlighted button of the key, or null for a key without one.
  Image* highlightButton(std::string_view key) const;

 private:
  Public& pub_;
  SoundPlayer& sound_;
  const TextCatalog& catalog_;
  ScreenRefresh& refresh_;
};

}  // namespace mervalo

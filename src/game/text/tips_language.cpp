/*
 * Shows the current language in the picker and carries out a choice. A click arrives as a button's
 * argument, whose position in kArguments selects the country key at the same position in
 * kCountryKeys. That key goes into the shared Public object and its record, and then the picker
 * and the other screens are redrawn from it. Selection pictures come from a separate table,
 * searched by key rather than by index.
 */
#include "game/text/tips_language.h"

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "game/data/public.h"
#include "game/services/scene_flow.h"
#include "game/services/sound_player.h"
#include "game/text/country_keys.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"

namespace mervalo {
namespace {

// The order must follow kCountryKeys, since onClick pairs the two by position: the argument at
// index 3 selects kCountryKeys[3]. A swapped pair would set the wrong language.
constexpr std::array<std::string_view, kCountryCount> kArguments = {
    "eyu",         "hanyu",     "yingyu",    "riyu",   "baxi",     "taiyu",     "feilvbin",
    "yinni",       "moxige",    "yuenan",    "faguo",  "deguo",    "tuerqi",    "aiji",
    "yindu",       "bajisitan", "mengjiala", "nanfei", "niriliya", "gelunbiya", "agenting",
    "shate",       "alianqiu",  "Ethiopia",  "Kenya",  "Ghana",    "Spain",     "Italy",
    "Netherlands", "Romania",   "Greece",    "Poland", "Sweden",   "Qatar",     "Kuwait"};

// Ties a key to members of the dialog rather than to objects, so one constant table serves any
// instance through this->*.
struct Highlight {
  std::string_view key;
  Image* TipsLanguage::*button;
  TipsLanguage::Pictures TipsLanguage::*pictures;
};

// The first 17 country keys have a button whose picture shows selection.
constexpr std::array<Highlight, 17> kHighlights = {{
    {"Russia", &TipsLanguage::btn_eyu, &TipsLanguage::spr_eyu},
    {"Korea", &TipsLanguage::btn_hanyu, &TipsLanguage::spr_hanyu},
    {"America", &TipsLanguage::btn_yingyu, &TipsLanguage::spr_yingyu},
    {"Japan", &TipsLanguage::btn_riyu, &TipsLanguage::spr_riyu},
    {"Brazil", &TipsLanguage::btn_baxi, &TipsLanguage::spr_baxi},
    {"Thailand", &TipsLanguage::btn_taiyu, &TipsLanguage::spr_taiyu},
    {"Philippines", &TipsLanguage::btn_feilvbin, &TipsLanguage::spr_feilvbin},
    {"Indonesia", &TipsLanguage::btn_yinni, &TipsLanguage::spr_yinni},
    {"Mexico", &TipsLanguage::btn_moxige, &TipsLanguage::spr_moxige},
    {"VietNam", &TipsLanguage::btn_yuenan, &TipsLanguage::spr_yuenan},
    {"France", &TipsLanguage::btn_faguo, &TipsLanguage::spr_faguo},
    {"Germany", &TipsLanguage::btn_deguo, &TipsLanguage::spr_deguo},
    {"Turkey", &TipsLanguage::btn_tuerqi, &TipsLanguage::spr_tuerqi},
    {"Egypt", &TipsLanguage::btn_aiji, &TipsLanguage::spr_aiji},
    {"India", &TipsLanguage::btn_yindu, &TipsLanguage::spr_yindu},
    {"Pakistan", &TipsLanguage::btn_bajisitan, &TipsLanguage::spr_bajisitan},
    {"Bengal", &TipsLanguage::btn_mengjiala, &TipsLanguage::spr_mengjiala},
}};

}  // namespace

std::string_view TipsLanguage::pickerArgument(int countryIndex) {
  return countryIndex >= 0 && countryIndex < kCountryCount
             ? kArguments[static_cast<std::size_t>(countryIndex)]
             : std::string_view{};
}

// Writes digits into a fixed path: characters 12 and 13 take the two-digit index, 15 the state.
// Index 7 gives lang_07_0.png and lang_07_1.png. A change to the path's length before the digits
// must move these offsets too.
TipsLanguage::Pictures TipsLanguage::flagPictures(int countryIndex) {
  if (countryIndex < 0 || countryIndex >= kCountryCount) return {};
  Pictures pictures = {"art/ui/lang_00_0.png", "art/ui/lang_00_1.png"};
  for (std::size_t state = 0; state < pictures.size(); ++state) {
    pictures[state][12] = static_cast<char>('0' + countryIndex / 10);
    pictures[state][13] = static_cast<char>('0' + countryIndex % 10);
    pictures[state][15] = static_cast<char>('0' + state);
  }
  return pictures;
}

// Null can also mean that the key is in the table but its button member has not been set.
Image* TipsLanguage::highlightButton(std::string_view key) const {
  for (const Highlight& h : kHighlights)
    if (h.key == key) return this->*h.button;
  return nullptr;
}

void TipsLanguage::show() {
  open();
  init();
}

// Can be called repeatedly, as it is after each choice. It first puts every button back to its
// unselected picture, then marks the current one, so the earlier choice does not stay lit. A key
// outside the table leaves them all unselected.
void TipsLanguage::init() {
  for (const Highlight& h : kHighlights)
    if (Image* button = this->*h.button) button->texture = (this->*h.pictures)[0];
  const std::string& key = pub_.Language;
  for (const Highlight& h : kHighlights)
    if (Image* button = this->*h.button; button && h.key == key) button->texture = (this->*h.pictures)[1];
  catalog_.apply(lab_title, text::languageTitle, key);
  catalog_.apply(lab_text, text::languageHint, key);
  // A caption changes only when both the catalog name and the label exist; otherwise it is left
  // alone.
  for (int i = 0; i < kCountryCount; ++i) {
    if (auto name = catalog_.name(kCountryKeys[static_cast<std::size_t>(i)]); name && lab_names[i])
      lab_names[i]->setText(std::move(*name));
  }
}

void TipsLanguage::onClick(std::string_view type) {
  sound_.playSound(Sound::btn_select);
  Public& pub = pub_;
  // The arguments are distinct, so at most one matches. With an unknown argument the language
  // stays as it was, and the steps below still run with it.
  for (int i = 0; i < kCountryCount; ++i)
    if (kArguments[static_cast<std::size_t>(i)] == type)
      pub.Language = kCountryKeys[static_cast<std::size_t>(i)];
  pub.record().setLanguage(pub.Language);
  // Has to follow the loop, because init reads the key from the same Public object to choose the
  // highlight and the texts.
  init();
  refresh_.refreshLanguage();
}

}  // namespace mervalo

/*
 * Drives the language picker in a running game and checks what one choice changes: the key in the
 * game state, the key stored in prefs, the picker's own texts and highlighted flag, and the menu
 * behind it. A button is named by its picker argument, such as "yingyu", while the state and prefs
 * hold a country key, such as "America"; the two lists go together by index. Some tests clear
 * prefs or a label first, so that what they find afterwards must come from the choice itself.
 */
#include "game/text/tips_language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../root/game_scene_fixture.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/data/public.h"
#include "game/services/tips.h"
#include "game/shell/main.h"
#include "game/text/country_keys.h"

namespace mervalo {
namespace {

constexpr const char* kPicker = "Canvas/Tips/TipsLanguage";

class TipsLanguageTest : public testing::GameSceneTest {
 protected:
  TipsLanguage& openPicker() {
    // The cast is unchecked: it relies on this field of Tips holding the language picker.
    auto* picker = static_cast<TipsLanguage*>(main->tips()->TipsLanguage);
    picker->show();
    run(0.3);
    return *picker;
  }
  // The buttons showing their selected picture.
  std::vector<std::string> selected() {
    // Goes through every country and returns names in list order. A result of one name therefore
    // also proves that all other flags show their normal picture.
    std::vector<std::string> names;
    Node* dialog = scene.find(kPicker);
    for (int i = 0; i < kCountryCount; ++i) {
      const std::string name = "btn_" + std::string(TipsLanguage::pickerArgument(i));
      if (dialog->find(name)->getComponent<Image>()->texture == TipsLanguage::flagPictures(i)[1])
        names.push_back(name);
    }
    return names;
  }
  std::string title() { return labelText("Canvas/Tips/TipsLanguage/Ribbon/Text"); }
  std::string hint() { return labelText("Canvas/Tips/TipsLanguage/lab_text"); }
  std::string playLabel() { return labelText("Canvas/UIMain/UI/btn_play/Text"); }
};

TEST_F(TipsLanguageTest, EachArgumentSetsItsKeyStoresItAndHighlightsOnlyTheFirstSeventeen) {
  bootToMenu();
  TipsLanguage& picker = openPicker();
  EXPECT_EQ(selected(), std::vector<std::string>{"btn_yingyu"}) << "America at the start";
  for (int i = 0; i < kCountryCount; ++i) {
    const std::string argument(TipsLanguage::pickerArgument(i));
    picker.onClick(argument);
    const std::string key(kCountryKeys[static_cast<std::size_t>(i)]);
    EXPECT_EQ(state().Language, key);
    EXPECT_EQ(prefs.getString("Language"), key);
    // From index 17 on a choice has no highlight, so the list must come back empty; the flag lit
    // by an earlier choice has to go out as well.
    const auto expected = i < 17 ? std::vector<std::string>{"btn_" + argument} : std::vector<std::string>{};
    EXPECT_EQ(selected(), expected) << key;
    EXPECT_FALSE(title().empty()) << key;
  }
  EXPECT_TRUE(scene.find(kPicker)->activeSelf()) << "the picker stays open after a choice";
}

TEST_F(TipsLanguageTest, KenyaSwitchesToSwahiliWithNoHighlight) {
  bootToMenu();
  // Here the argument is spelled like the key itself. The texts are read without reopening the
  // picker, so the choice must refresh the open dialog too.
  openPicker().onClick("Kenya");
  EXPECT_EQ(state().Language, "Kenya");
  EXPECT_EQ(title(), "Lugha");
  EXPECT_EQ(hint(), "Gusa ili kuendelea");
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(playLabel(), "Ngazi 1") << "the menu behind is refreshed at once";
}

TEST_F(TipsLanguageTest, TheCurrentKeyAgainIsStoredAndRefreshesTheMenu) {
  bootToMenu();
  TipsLanguage& picker = openPicker();
  // Clears the store and spoils the play label once the picker is open. Choosing the key already
  // in use must still write and refresh both; a shortcut for an unchanged key would fail here.
  prefs.deleteAll();
  scene.find("Canvas/UIMain/UI/btn_play/Text")->getComponent<Label>()->setText("stale");
  picker.onClick("yingyu");
  EXPECT_EQ(prefs.getString("Language"), "America");
  EXPECT_EQ(playLabel(), "Level 1");
  EXPECT_EQ(selected(), std::vector<std::string>{"btn_yingyu"});
  EXPECT_EQ(title(), "Language");
}

TEST_F(TipsLanguageTest, AnUnknownArgumentKeepsTheKeyButStoresIt) {
  bootToMenu();
  TipsLanguage& picker = openPicker();
  // Moves away from the starting key first, so that keeping "Japan" after the unknown argument
  // differs from falling back to "America".
  picker.onClick("riyu");
  prefs.deleteAll();
  picker.onClick("klingon");
  EXPECT_EQ(state().Language, "Japan");
  EXPECT_EQ(prefs.getString("Language"), "Japan");
  EXPECT_EQ(selected(), std::vector<std::string>{"btn_riyu"});
}

TEST_F(TipsLanguageTest, AStoredKeyOutsideTheListMatchesNoTextAndHighlightsNothing) {
  // Stored before the start, so no earlier choice has loaded a language whose texts could remain.
  // The labels keep their built-in English.
  prefs.setString("Language", "Atlantis");
  bootToMenu();
  EXPECT_EQ(state().Language, "Atlantis");
  EXPECT_EQ(playLabel(), "Level 1") << "the label keeps the text it was built with";
  openPicker();
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(title(), "Language");
  EXPECT_EQ(hint(), "Tap to continue");
}

TEST_F(TipsLanguageTest, EgyptThenAmericaBringsTheEnglishTextsBackEverywhere) {
  bootToMenu();
  TipsLanguage& picker = openPicker();
  picker.onClick("aiji");
  EXPECT_EQ(title(), "اللغة") << "no shaper here: the Arabic text as it stands";
  EXPECT_EQ(playLabel(), "مستوى1");
  EXPECT_EQ(selected(), std::vector<std::string>{"btn_aiji"});
  // The way back is the point: each label that turned Arabic has to be filled again, and the
  // highlight has to move from one flag to the other.
  picker.onClick("yingyu");
  EXPECT_EQ(title(), "Language");
  EXPECT_EQ(hint(), "Tap to continue");
  EXPECT_EQ(playLabel(), "Level 1");
  EXPECT_EQ(selected(), std::vector<std::string>{"btn_yingyu"});
}

}  // namespace
}  // namespace mervalo

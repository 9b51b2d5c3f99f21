// The screens fill their labels from the catalog for the country key of the moment they open.
#include <gtest/gtest.h>

#include <string>

#include "../root/game_scene_fixture.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/text/arabic_shaper.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/main.h"
#include "marking_shaper.h"

namespace mervalo {
namespace {

using testing::MarkingShaper;

class LocalizedScreensTest : public testing::GameSceneTest {
 protected:
  Tips& tips() { return *main->tips(); }
  // The record is set before the dialog opens, because the line about the levels left is worked
  // out from MaxLevel on opening.
  void openResult(int maxLevel) {
    state().localStorage.MaxLevel = maxLevel;
    tips().TipsResult->show();
    run(0.3);
  }
  void openFail() {
    // Closes whatever is open first, so that show() is a new opening and fills the labels for the
    // current key.
    tips().hideAll();
    tips().TipsFail->show();
    run(0.3);
  }
  // Switches the screens by hand and sets up level index 0, without going through the play button.
  // The board's level label therefore shows number 1, like the menu's.
  void showBoard() {
    main->menuScreen()->setActive(false);
    main->boardScreen()->setActive(true);
    main->gameLayer()->init(0);
  }
  struct FailTexts {
    std::string title, hint, retry, home;
    // Lets one comparison cover all four labels, so a dialog with only some texts in the new
    // language fails.
    bool operator==(const FailTexts&) const = default;
  };
  FailTexts failTexts() {
    return {labelText("Canvas/Tips/TipsFail/Ribbon/Text"), labelText("Canvas/Tips/TipsFail/lab_info"),
            labelText("Canvas/Tips/TipsFail/btn_retry/Text"),
            labelText("Canvas/Tips/TipsFail/btn_home/Text")};
  }
};

TEST_F(LocalizedScreensTest, FailDialogShowsTheKeysSetEachTimeItOpens) {
  bootToMenu();
  const std::pair<std::string, FailTexts> cases[] = {
      {"America", {"Failure", "Use props to continue", "Retry", "Back To Home"}},
      {"Nigeria", {"Failure", "Use props to continue", "Retry", "Back To Home"}},
      {"Philippines", {"Bigo", "Gumamit ng item para tumuloy", "Subukang muli", "Bumalik sa Home"}},
      {"Qatar", {"فشل", "استخدم الأدوات للمتابعة", "إعادة المحاولة", "العودة للرئيسية"}},
      // A key outside the list keeps the last language's texts.
      {"Atlantis", {"فشل", "استخدم الأدوات للمتابعة", "إعادة المحاولة", "العودة للرئيسية"}},
      {"America", {"Failure", "Use props to continue", "Retry", "Back To Home"}},
  };
  // The rows share one running game and their order matters: "Atlantis" expects Arabic only
  // because "Qatar" came just before it. The closing "America" row shows that the English texts
  // come back afterwards.
  for (const auto& [key, expected] : cases) {
    state().Language = key;
    openFail();
    EXPECT_EQ(failTexts(), expected) << key;
  }
}

TEST_F(LocalizedScreensTest, WinDialogCountsTheLevelsLeftFromTheHighestLevelBeforeTheWin) {
  bootToMenu();
  struct Case {
    std::string key;
    int maxLevel;
    std::string line, tap;
  };
  // The numbers fit marks at 4 and then 9: MaxLevel 0 leaves 4, 1 leaves 3 and 2 leaves 2. At 4 a
  // new stretch begins with 5 rather than 0, and 8 leaves 1.
  const Case cases[] = {
      {"America", 0, "4 levels left to get more", "Tap to continue"},
      {"Ghana", 4, "5 levels left to get more", "Tap to continue"},
      {"America", 8, "1 levels left to get more", "Tap to continue"},
      {"Mexico", 1, "Quedan3 niveles para obtener más", "Pulse para continuar"},
      {"Spain", 1, "Quedan 3 niveles para obtener más", "Pulse para continuar"},
      {"Russia", 2, "Награда будет больше после2 - го уровня", "продолжа игр"},
  };
  for (const Case& c : cases) {
    state().Language = c.key;
    openResult(c.maxLevel);
    EXPECT_EQ(labelText("Canvas/Tips/TipsResult/lab_str"), c.line) << c.key << " " << c.maxLevel;
    EXPECT_EQ(labelText("Canvas/Tips/TipsResult/lab_text"), c.tap) << c.key;
    // Without this the next row would find the dialog still open instead of opening it with its
    // own key.
    tips().hideAll();
  }
}

TEST_F(LocalizedScreensTest, MenuAndBoardShowTheLevelWordOfTheKey) {
  bootToMenu();
  for (const auto& [key, label, levels] :
       {std::tuple<std::string, std::string, std::string>{"Germany", "Level 1", "Level"},
        {"Romania", "Nivel 1", "Niveluri"},
        {"Egypt", "مستوى1", "المستويات"},
        {"Atlantis", "مستوى1", "المستويات"},
        {"Kenya", "Ngazi 1", "Ngazi"}}) {
    state().Language = key;
    // The menu is already showing, so it needs a refresh to take up the new key; the board gets
    // its text from init() in showBoard().
    main->refreshLanguage();
    EXPECT_EQ(labelText("Canvas/UIMain/UI/btn_play/Text"), label) << key;
    EXPECT_EQ(labelText("Canvas/UIMain/UI/btn_level/Text"), levels) << key;
    showBoard();
    EXPECT_EQ(labelText("Canvas/GameMgr/lab_level"), label) << key;
    // Empties the board and returns to the menu, so the next key starts from the same screens. As
    // in the fail dialog test, "Atlantis" relies on the row before it.
    main->gameLayer()->cleanCellMap();
    main->showScene(SceneType::Main, 0);
  }
}

TEST_F(LocalizedScreensTest, LoadingLineFollowsTheStoredKey) {
  // Must be stored before boot(): the loading line appears before any screen on which a language
  // could be picked.
  prefs.setString("Language", "France");
  boot();
  run(0.1);
  EXPECT_EQ(labelText("Canvas/Loading/ProcessTime/Text"), "Chargement…");
}

TEST_F(LocalizedScreensTest, AShippedCatalogThatCannotBeReadStopsTheStart) {
  // Takes the catalog out of the in-memory resources before the start, so the read finds no file.
  resources.files.erase("text/catalog");
  boot();
  run(0.5);
  // Has to be fatal, since the next line dereferences the error. The error must name the resource,
  // and the menu must not have been built at all.
  ASSERT_TRUE(main->startupError());
  EXPECT_NE(main->startupError()->find("text/catalog"), std::string::npos) << *main->startupError();
  EXPECT_EQ(main->menuScreen(), nullptr);
}

// The same screens, but started with a shaper that wraps each text in its options, so a label
// shows whether it was shaped and how.
class ShapedScreensTest : public LocalizedScreensTest {
 protected:
  Main& bootShaped() {
    GameContext c = context();
    c.shaper = &shaper;
    main = &bootOn(scene, c);
    run(kBootSeconds);
    return *main;
  }
  // The context holds only a pointer to it, so it has to live on after bootShaped() returns.
  MarkingShaper shaper;
};

TEST_F(ShapedScreensTest, ArabicScriptLabelsGoThroughTheShaperAsTheirEntrySays) {
  bootShaped();
  state().Language = "Egypt";
  main->refreshLanguage();
  // The number stands inside the brackets, so it was filled in before the shaping. "v" means vowel
  // marks are kept.
  EXPECT_EQ(labelText("Canvas/UIMain/UI/btn_play/Text"), "<v:مستوى1>");
  state().Language = "Pakistan";
  openFail();
  // "e" and "u" show that the Urdu entry asks for eastern digits and Urdu forms. The Turkish text
  // below has no brackets, so it did not pass through the shaper.
  EXPECT_EQ(labelText("Canvas/Tips/TipsFail/Ribbon/Text"), "<eu:ناکامی>");
  state().Language = "Turkey";
  openFail();
  EXPECT_EQ(labelText("Canvas/Tips/TipsFail/Ribbon/Text"), "Başarısız");
}

}  // namespace
}  // namespace mervalo

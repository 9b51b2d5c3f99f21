// The settings dialog of the main menu and the in-game menu, in the running scene.
#include "game/menus/tips_menu.h"

#include <gtest/gtest.h>

#include "../economy/reward_fixture.h"
#include "engine/scene/image.h"
#include "game/text/under_line_text.h"

namespace mervalo {
namespace {

// Both helpers take the dialog's node name and dereference what the scene finds, so the path must
// exist in the built layout. The knob is read in its parent's coordinates, the track by the
// texture its image holds.
class TipsMenuTest : public testing::RewardScreen {
 protected:
  float knobX(const char* dialog) {
    return scene.find(std::string("Canvas/Tips/") + dialog + "/btn_sound/Rail/btn_soundClick")
        ->localPosition()
        .x;
  }
  std::string track(const char* dialog) {
    return scene.find(std::string("Canvas/Tips/") + dialog + "/btn_sound")->getComponent<Image>()->texture;
  }
};

// The knob has two off positions: 40 when the dialog opens with sound off, and 57 after a tap
// switches it off.
TEST_F(TipsMenuTest, SoundSwitchMovesItsKnobClicksOnlyWhenSwitchingOffAndStoresTheState) {
  state().record().setSound(false);
  tips().TipsMenu->show();
  run(0.3);
  EXPECT_EQ(knobX("TipsMenu"), 40);
  EXPECT_EQ(track("TipsMenu"), "art/ui/switch_off.png");
  // Empties the recorder, so the click counts below cover the two taps alone: 0 after the first, 1
  // in total after the second.
  audio.take();

  press("Canvas/Tips/TipsMenu/btn_sound");
  EXPECT_EQ(knobX("TipsMenu"), 197);
  EXPECT_EQ(track("TipsMenu"), "art/ui/switch_on.png");
  EXPECT_EQ(prefs.getString("isSound", ""), "True");
  EXPECT_EQ(audio.count("sound/click.ogg"), 0) << "switching on is silent";

  press("Canvas/Tips/TipsMenu/btn_sound");
  EXPECT_EQ(knobX("TipsMenu"), 57);
  EXPECT_EQ(prefs.getString("isSound", ""), "False") << "two taps leave it as it was";
  EXPECT_EQ(audio.count("sound/click.ogg"), 1) << "switching off is heard";
}

TEST_F(TipsMenuTest, TheMaskClosesWithAnInterstitialAndTheLinksOpenTheirPages) {
  for (const char* name : {"TipsMenu", "TipsGameMenu"}) {
    SCOPED_TRACE(name);
    // Cleared on each pass, so that a count of 1 belongs to this dialog and not to the one before
    // it.
    fakeHost.calls.clear();
    tips().dialog(*dialogNamed(name))->show();
    const std::string at = std::string("Canvas/Tips/") + name;
    press(at + "/privacy_but");
    press(at + "/team_but");
    EXPECT_EQ(fakeHost.count("webPageShow(\"https://docs.example/privacy\")"), 1);
    EXPECT_EQ(fakeHost.count("webPageShow(\"https://docs.example/terms\")"), 1);
    EXPECT_NE(scene.find(at + "/privacy_but/Underline"), nullptr) << "the links are underlined";
    tapMask();
    run(0.3);
    EXPECT_FALSE(dialogShowing(name));
    EXPECT_FALSE(scene.find("Canvas/Tips")->activeSelf());
    EXPECT_EQ(interstitials(), 1);
  }
}

TEST_F(TipsMenuTest, TheLanguageButtonHandsTheMaskToThePicker) {
  tips().TipsMenu->show();
  press("Canvas/Tips/TipsMenu/btn_language");
  run(0.3);
  EXPECT_FALSE(dialogShowing("TipsMenu"));
  EXPECT_TRUE(dialogShowing("TipsLanguage"));
  EXPECT_TRUE(scene.find("Canvas/Tips")->activeSelf()) << "the mask stays up";
  // The same mask now serves the picker. The two checks after the wait tell apart a mask that
  // closes the picker from one that still acts for the menu.
  tapMask();
  run(0.3);
  EXPECT_FALSE(dialogShowing("TipsLanguage"));
  EXPECT_FALSE(dialogShowing("TipsMenu")) << "the mask closes the picker, not the menu again";
  EXPECT_FALSE(scene.find("Canvas/Tips")->activeSelf());
}

TEST_F(TipsMenuTest, InGameReturnAndRetrySpendNothing) {
  struct Case {
    const char* name;
    const char* button;
    bool menuAfter;
  };
  for (const Case& c : {Case{"return", "btn_return", true}, Case{"retry", "btn_retry", false}}) {
    SCOPED_TRACE(c.name);
    // Refilled for each case: 5, less 1 for the start, gives the 4 expected below. A retry that
    // charged again would leave 3.
    setEnergy(5);
    startFlat(6, 2, 2);
    // Plays a move first, so that the empty tray and the full 6 tiles after a retry show a board
    // dealt afresh, not one left untouched.
    tapPicture(0);
    run(0.5);
    fakeHost.calls.clear();
    press("Canvas/GameMgr/btn_setting");
    ASSERT_TRUE(dialogShowing("TipsGameMenu"));
    press(std::string("Canvas/Tips/TipsGameMenu/") + c.button);
    run(0.3);
    EXPECT_FALSE(dialogShowing("TipsGameMenu"));
    EXPECT_FALSE(scene.find("Canvas/Tips")->activeSelf());
    EXPECT_EQ(main->menuScreen()->activeSelf(), c.menuAfter);
    EXPECT_EQ(energy(), 4) << "only the start cost a unit";
    EXPECT_EQ(interstitials(), 0);
    EXPECT_TRUE(tray().empty());
    EXPECT_EQ(layer->board().tiles().size(), c.menuAfter ? 0u : 6u);
    // A retry leaves the level on screen, so the menu is brought back before the next case.
    main->showScene(SceneType::Main, 0);
  }
}

TEST_F(TipsMenuTest, LabelsFollowTheKeyAndAnUnknownKeyKeepsThem) {
  Public& pub = state();
  // The order matters: Atlantis has no texts and must keep the title Germany left, and America
  // then shows that the label can still change.
  for (const auto& [key, title] :
       {std::pair{"Germany", "Menü"}, std::pair{"Atlantis", "Menü"}, std::pair{"America", "Menu"}}) {
    SCOPED_TRACE(key);
    pub.Language = key;
    tips().TipsGameMenu->show();
    run(0.3);
    EXPECT_EQ(labelText("Canvas/Tips/TipsGameMenu/Ribbon/Text"), title);
    tips().hideAll();
  }
}

}  // namespace
}  // namespace mervalo

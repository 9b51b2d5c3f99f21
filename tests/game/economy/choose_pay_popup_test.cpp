// The payout-card popup in the whole scene, on the store the test holds: picking, changing and closing,
// across a restart, and taps that come while it is popping back.
#include <gtest/gtest.h>

#include <string>

#include "cash_dialogs_fixture.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/data/public.h"

namespace mervalo {
namespace {

class ChoosePayPopupTest : public testing::CashDialogsTest {
 protected:
  void open() {
    popup().showPanel();
    run(0.3);
  }
  void press(const char* button) {
    Node* node = live().find(std::string("Canvas/Tips/ChoosePay/") + button);
    ASSERT_NE(node, nullptr) << button;
    ASSERT_TRUE(node->activeInHierarchy()) << button;
    tap(*node);
  }
  // The panel showing ("Choose", "Change" or "" while the popup is away) and the card on it.
  std::string panel() {
    if (!popup().node().activeInHierarchy()) return "";
    return popup().Choose->activeSelf() ? "Choose" : "Change";
  }
  std::string changeCard() { return popup().Change_ImgPay->texture; }
  int stored(const char* key) { return prefs.hasKey(key) ? prefs.getInt(key, -1) : -1; }
};

TEST_F(ChoosePayPopupTest, WithNoCardYetItOffersTheCountrysTwoCards) {
  bootWithHost();
  state().Language = "Thailand";
  open();
  EXPECT_EQ(tips().openDialog(), &popup());
  EXPECT_EQ(panel(), "Choose");
  EXPECT_EQ(popup().Choose_ImgPay[0]->texture, "art/ui/card_05_1.png");
  EXPECT_EQ(popup().Choose_ImgPay[1]->texture, "art/ui/card_05_2.png");
  EXPECT_EQ(popup().Choose_Labtitle->text(), "เลือกบัตรของคุณ");
  EXPECT_EQ(stored("ChooseType"), -1);
}

TEST_F(ChoosePayPopupTest, APickIsStoredAndTheNextRunOpensOnThatCard) {
  bootWithHost();
  open();
  press("Choose/btn_choose2");
  EXPECT_EQ(fakeHost.count("LogEvent(\"mervalo_dualgiftcard_choose2\",\"\")"), 1);
  EXPECT_EQ(stored("DoubleWangzhuanType"), 1);
  EXPECT_EQ(stored("ChooseType"), 1);
  EXPECT_EQ(state().DoubleWangzhuanType, 1);

  run(0.16);
  EXPECT_EQ(panel(), "") << "popped away";
  EXPECT_TRUE(main->tips()->node().activeSelf()) << "the mask stays up meanwhile";
  run(0.3);
  EXPECT_EQ(panel(), "Change");
  EXPECT_EQ(changeCard(), "art/ui/card_02_2.png");
  EXPECT_EQ(tips().openDialog(), &popup());

  restart();
  EXPECT_EQ(state().DoubleWangzhuanType, 1);
  EXPECT_EQ(popup().currentChooseType(), 1) << "the stored panel, before the popup has read it";
  popup().showPanel();
  run(1.0 / 60);  // the stored panel is read on the popup's first frame
  EXPECT_EQ(panel(), "Change");
  EXPECT_EQ(changeCard(), "art/ui/card_02_2.png");
}

// "Change" goes back to the choice in memory only: the mask brings back the card that is stored, a new pick
// replaces it.
TEST_F(ChoosePayPopupTest, ChangeThenTheMaskKeepsTheOldCardAndChangeThenAPickStoresTheNewOne) {
  bootWithHost();
  open();
  press("Choose/btn_choose2");
  run(0.3);
  press("Change/btn_change");
  run(0.3);
  EXPECT_EQ(panel(), "Choose");
  tapMask();
  run(0.3);
  EXPECT_EQ(panel(), "");
  EXPECT_FALSE(main->tips()->node().activeSelf());
  open();
  EXPECT_EQ(panel(), "Change");
  EXPECT_EQ(changeCard(), "art/ui/card_02_2.png");
  EXPECT_EQ(stored("DoubleWangzhuanType"), 1);

  fakeHost.calls.clear();
  press("Change/btn_change");
  run(0.3);
  press("Choose/btn_choose1");
  run(0.3);
  EXPECT_EQ(panel(), "Change");
  EXPECT_EQ(changeCard(), "art/ui/card_02_1.png");
  EXPECT_EQ(stored("DoubleWangzhuanType"), 0);
  EXPECT_EQ(stored("ChooseType"), 1);
  EXPECT_EQ(fakeHost.count("LogEvent(\"mervalo_dualgiftcard_choose1\",\"\")"), 1);
  EXPECT_EQ(fakeHost.count("LogEvent(\"mervalo_dualgiftcard_choose2"), 0);
}

TEST_F(ChoosePayPopupTest, TheMaskBeforeAnyPickLeavesNothingStored) {
  bootWithHost();
  open();
  tapMask();
  run(0.3);
  EXPECT_EQ(panel(), "");
  EXPECT_FALSE(main->tips()->node().activeSelf());
  EXPECT_FALSE(prefs.hasKey("DoubleWangzhuanType"));
  EXPECT_FALSE(prefs.hasKey("ChooseType"));
  open();
  EXPECT_EQ(panel(), "Choose");
}

TEST_F(ChoosePayPopupTest, AnUnknownButtonNameOnlyPopsThePopupBack) {
  bootWithHost();
  open();
  const auto before = prefs.snapshot();
  fakeHost.calls.clear();
  popup().onEventButton("Choose3");
  run(0.16);
  EXPECT_EQ(panel(), "");
  run(0.1);
  EXPECT_EQ(panel(), "Choose");
  EXPECT_EQ(popup().ChooseType, 0);
  EXPECT_EQ(prefs.snapshot(), before);
  EXPECT_EQ(fakeHost.count("LogEvent"), 0);
}

// Taps in the moment between a press and the popup coming back: a second press, the mask, the back button
// or a level started from outside must each leave either the popup up or nothing up, never the mask alone.
TEST_F(ChoosePayPopupTest, TapsWhilePoppingBackNeverLeaveTheMaskAlone) {
  enum class Then { SecondPress, Mask, Back, HideAll };
  struct Case {
    const char* name;
    double after;  // seconds after the press
    Then then;
    const char* panel;
  };
  const Case cases[] = {
      {"a second press while shrinking", 0.05, Then::SecondPress, "Change"},
      {"the mask while shrinking", 0.05, Then::Mask, ""},
      {"the mask once shrunk", 0.17, Then::Mask, ""},
      {"the back button once shrunk", 0.17, Then::Back, ""},
      {"everything put away", 0.17, Then::HideAll, ""},
  };
  bootWithHost();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popup().ChooseType = 0;
    open();
    press("Choose/btn_choose2");
    run(c.after);
    switch (c.then) {
      case Then::SecondPress:
        press("Choose/btn_choose1");
        break;
      case Then::Mask:
        tapMask();
        break;
      case Then::Back:
        tips().back();
        break;
      case Then::HideAll:
        tips().hideAll();
        break;
    }
    run(1);
    EXPECT_EQ(panel(), c.panel);
    EXPECT_EQ(main->tips()->node().activeSelf(), !std::string(c.panel).empty());
    tips().hideAll();
  }
}

TEST_F(ChoosePayPopupTest, AnUnknownKeyShowsTheFirstCountrysCardOnTheChangePanel) {
  bootWithHost();
  open();
  press("Choose/btn_choose2");
  run(0.3);
  state().Language = "Atlantis";
  popup().refreshPanels();
  EXPECT_EQ(changeCard(), "art/ui/card_00_2.png");
  popup().ChooseType = 0;
  popup().refreshPanels();
  EXPECT_EQ(popup().Choose_ImgPay[0]->texture, "art/ui/card_02_1.png") << "the choice keeps its pictures";
}

}  // namespace
}  // namespace mervalo

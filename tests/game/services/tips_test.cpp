/*
 * Exercises the dialog host: showing a dialog names it in Tips and pops it in, and a tap on the
 * mask or back() closes the dialog so named. NotingDialog records its closes in the fixture's
 * list, and addDialog puts one into its Tips slot. Since the pops are animated, tests call run()
 * to pass the time between steps.
 */
#include "game/services/tips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/services/dialog.h"
#include "game/services/tips_view.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

// A dialog that writes down its closes; its close pops it away like most dialogs do.
class NotingDialog : public TipsDialog {
 public:
  // The name must be one dialogNamed knows, as its result is dereferenced unchecked.
  NotingDialog(std::string name, std::vector<std::string>& closes)
      : TipsDialog(*dialogNamed(name)), closes_(closes) {}
  // onClose runs before the shrink starts, so a dialog it opens is already up when this one hides.
  void close() override {
    closes_.emplace_back(tipsName());
    if (onClose) onClose();
    shrinkAndHide();
  }
  std::function<void()> onClose;

 private:
  std::vector<std::string>& closes_;
};

const char* const kNames[] = {"TipsGameMenu", "TipsLanguage", "TipsResult",   "ChoosePay", "TipsFail",
                              "TipsMoney",    "TipsNoGold",   "TipsNoSpirit", "TipsMenu"};

// Returns a reference to the pointer itself, so that addDialog can fill the slot. A name not
// listed falls through to TipsMenu.
TipsDialog*& slot(Tips& tips, const std::string& name) {
  if (name == "TipsGameMenu") return tips.TipsGameMenu;
  if (name == "TipsLanguage") return tips.TipsLanguage;
  if (name == "TipsResult") return tips.TipsResult;
  if (name == "ChoosePay") return tips.ChoosePay;
  if (name == "TipsFail") return tips.TipsFail;
  if (name == "TipsMoney") return tips.TipsMoney;
  if (name == "TipsNoGold") return tips.TipsNoGold;
  if (name == "TipsNoSpirit") return tips.TipsNoSpirit;
  return tips.TipsMenu;
}

class TipsTest : public ::testing::Test {
 protected:
  // Relies on the members' order: scene is built first, then hostNode from its root, then tips
  // from hostNode.
  TipsTest() : hostNode(buildTips(scene.root())), tips(*hostNode.getComponent<Tips>()) {}

  NotingDialog& addDialog(const std::string& name) {
    Node& n = ui::node(hostNode, name, {0, 0}, {400, 300});
    // Starts hidden, so that show() is what brings the dialog up.
    n.setActive(false);
    auto& dialog = n.addComponent<NotingDialog>(name, closes);
    slot(tips, name) = &dialog;
    return dialog;
  }
  void run(float seconds) {
    // Adding a half rounds to the nearest whole frame: 0.1 s gives 6 updates and 0.3 s gives 18.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) scene.update(1.0f / 60);
  }
  // A real tap on the mask, clear of the dialogs in the middle of the screen.
  void tapMask() {
    scene.pointerDown({60, 60});
    scene.pointerUp({60, 60});
  }

  Scene scene;
  Node& hostNode;
  Tips& tips;
  std::vector<std::string> closes;
};

TEST_F(TipsTest, MaskTapWithNoDialogNamedDoesNothing) {
  hostNode.setActive(true);
  tapMask();
  EXPECT_TRUE(closes.empty());
  EXPECT_EQ(tips.tipsTypeName(), "");
}

TEST_F(TipsTest, EachNameClosesTheDialogInItsOwnSlotAndEmptiesTheName) {
  for (const char* name : kNames) addDialog(name);
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    closes.clear();
    tips.dialog(*dialogNamed(name))->show();
    ASSERT_EQ(tips.tipsTypeName(), name);
    tapMask();
    EXPECT_EQ(closes, std::vector<std::string>{name});
    EXPECT_EQ(tips.tipsTypeName(), "");
    // Lets the shrink finish, so the closed dialog and the host are hidden before the next name is
    // tried.
    run(0.3f);
  }
}

TEST_F(TipsTest, ADialogNotBuiltYetCallsNothingAndIsEmptied) {
  addDialog("TipsMenu");
  hostNode.setActive(true);
  // Names a dialog whose slot is still null; the tap must skip the call, leave TipsMenu alone and
  // still empty the name.
  tips.setTipsType(DialogId::TipsMoney);
  tapMask();
  EXPECT_TRUE(closes.empty());
  EXPECT_EQ(tips.tipsTypeName(), "");
}

TEST(DialogId, OnlyTheNineExactNamesAreDialogs) {
  for (const char* name : kNames) EXPECT_EQ(dialogName(*dialogNamed(name)), name);
  // Near misses count as unknown: the match heeds case and a trailing space.
  for (const char* name : {"", "Bogus", "tipsmenu", "TipsMenu "}) EXPECT_FALSE(dialogNamed(name)) << name;
}

TEST_F(TipsTest, LastDialogOpenedOwnsTheMaskAndASecondTapDoesNothing) {
  NotingDialog& menu = addDialog("TipsMenu");
  NotingDialog& language = addDialog("TipsLanguage");
  menu.show();
  language.show();
  tapMask();
  EXPECT_EQ(closes, std::vector<std::string>{"TipsLanguage"});
  // The first tap emptied the name, so this one finds nothing to close, although the menu is still
  // shown.
  tapMask();
  EXPECT_EQ(closes, std::vector<std::string>{"TipsLanguage"});
  EXPECT_TRUE(menu.node().activeSelf()) << "the menu underneath was not closed";
}

TEST_F(TipsTest, OpeningShowsHostAndDialogAndPopsItInOverAFifthOfASecond) {
  NotingDialog& result = addDialog("TipsResult");
  result.show();
  EXPECT_TRUE(hostNode.activeSelf());
  EXPECT_TRUE(result.node().activeInHierarchy());
  EXPECT_EQ(result.node().localScale(), (Vec2{0, 0}));
  EXPECT_EQ(tips.tipsTypeName(), "TipsResult");
  run(0.1f);
  // Halfway through the 0.2 s pop the scale is about half; the tolerance allows for frame steps.
  EXPECT_NEAR(result.node().localScale().x, 0.5f, 0.02f);
  run(0.1f);
  EXPECT_EQ(result.node().localScale(), (Vec2{1, 1}));
}

TEST_F(TipsTest, CloseShrinksThenHidesDialogAndHost) {
  NotingDialog& fail = addDialog("TipsFail");
  fail.show();
  run(0.2f);
  tapMask();
  // The shrink takes longer than 0.1 s and is over by 0.2 s; the host goes with its last dialog.
  run(0.1f);
  EXPECT_TRUE(fail.node().activeSelf()) << "still shrinking";
  run(0.1f);
  EXPECT_FALSE(fail.node().activeSelf());
  EXPECT_FALSE(hostNode.activeSelf());
}

TEST_F(TipsTest, ADialogOpenedByAClosingOneKeepsTheHostAndTheMask) {
  NotingDialog& result = addDialog("TipsResult");
  NotingDialog& noSpirit = addDialog("TipsNoSpirit");
  result.onClose = [&noSpirit] { noSpirit.show(); };  // going on without energy
  result.show();
  run(0.2f);
  tapMask();
  // The new dialog sets its name during the close, so the tap must empty the old name before it
  // calls close(), or the new one would be lost.
  EXPECT_EQ(tips.tipsTypeName(), "TipsNoSpirit");
  run(0.3f);
  EXPECT_FALSE(result.node().activeSelf());
  // The end of the first dialog's shrink must not hide the host under the second.
  EXPECT_TRUE(hostNode.activeSelf());
  EXPECT_TRUE(noSpirit.node().activeInHierarchy());
  tapMask();
  EXPECT_EQ(closes, (std::vector<std::string>{"TipsResult", "TipsNoSpirit"}));
  run(0.3f);
  EXPECT_FALSE(hostNode.activeSelf());
}

TEST_F(TipsTest, ReopeningWhileShrinkingLeavesTheDialogOpen) {
  NotingDialog& menu = addDialog("TipsMenu");
  menu.show();
  run(0.2f);
  tapMask();
  run(0.1f);
  // Shown again halfway through the shrink. The old shrink must be dropped, or its end would hide
  // the dialog within the next 0.3 s.
  menu.show();
  run(0.3f);
  EXPECT_TRUE(menu.node().activeInHierarchy());
  EXPECT_EQ(menu.node().localScale(), (Vec2{1, 1}));
  EXPECT_EQ(tips.tipsTypeName(), "TipsMenu");
}

TEST_F(TipsTest, BackActsAsAMaskTapOnlyWhileADialogIsOpen) {
  NotingDialog& gameMenu = addDialog("TipsGameMenu");
  EXPECT_FALSE(tips.back()) << "host hidden";
  hostNode.setActive(true);
  EXPECT_FALSE(tips.back()) << "host shown, no name";

  gameMenu.show();
  EXPECT_TRUE(tips.back());
  EXPECT_EQ(closes, std::vector<std::string>{"TipsGameMenu"});
  // The host is still active while the dialog shrinks, so it is the empty name that makes back()
  // return false.
  EXPECT_FALSE(tips.back()) << "the name was emptied";
}

TEST_F(TipsTest, MaskCoversTheScreenUnderTheDialogs) {
  NotingDialog& money = addDialog("TipsMoney");
  money.show();
  run(0.2f);
  EXPECT_EQ(scene.hitTest({60, 60}), tips.Mask);
  // The two points mirror each other about {540, 960}, near opposite corners and clear of the 400
  // by 300 dialog.
  EXPECT_EQ(scene.hitTest({1020, 1860}), tips.Mask);
}

}  // namespace
}  // namespace mervalo

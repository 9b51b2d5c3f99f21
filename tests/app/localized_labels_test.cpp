// Every screen that exists today, in every country key's language, on the real fonts: no label's letters
// may leave its rectangle, and every character shown must be in a shipped font (no boxes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog_screens.h"
#include "app/label_faults.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/economy/choose_pay_popup.h"
#include "game/menus/tips_text.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/loading.h"
#include "game/shell/main.h"
#include "game/text/country_keys.h"
#include "game/text/tips_language.h"
#include "platform/text/font_text_rasterizer.h"

namespace mervalo {
namespace {

class LocalizedLabelsTest : public testing::DialogScreensTest {
 protected:
  std::vector<std::string> faults(const std::string& path) {
    return testing::labelFaults(*app, *target, fonts, path);
  }
};

TEST_F(LocalizedLabelsTest, NoLabelOverflowsOrLacksAGlyphInAnyLanguage) {
  target->wait(12);  // start-up done, main menu showing
  Main& main = app->main();
  auto& picker = static_cast<TipsLanguage&>(*tips().TipsLanguage);
  TipsText& toast = *main.toast();
  const std::vector<std::string> none;
  for (int i = 0; i < kCountryCount; ++i) {
    const std::string key(kCountryKeys[static_cast<std::size_t>(i)]);
    SCOPED_TRACE(key);
    openDialog(&picker);
    picker.onClick(TipsLanguage::pickerArgument(i));
    ASSERT_EQ(app->runtime().state().Language, key);
    EXPECT_EQ(faults("Canvas/Tips/TipsLanguage"), none);
    putAway();

    main.showScene(SceneType::Main, 0);
    EXPECT_EQ(faults("Canvas/UIMain"), none);
    openDialog(tips().TipsMenu);
    EXPECT_EQ(faults("Canvas/Tips/TipsMenu"), none);
    putAway();
    for (TipsMessage message : {TipsMessage::NOAD, TipsMessage::SpiritMax, TipsMessage::Draw}) {
      toast.show(message);
      target->wait(0.1);
      EXPECT_EQ(faults("Canvas/TipsText"), none) << static_cast<int>(message);
    }
    target->wait(TipsText::kVisibleSeconds + TipsText::kFadeSeconds);

    // The cash dialogs: the balance, then both panels of the payout-card popup.
    openDialog(tips().TipsMoney);
    EXPECT_EQ(faults("Canvas/Tips/TipsMoney"), none);
    putAway();
    auto& cards = static_cast<ChoosePayPopup&>(*tips().ChoosePay);
    for (int panel : {0, 1}) {
      cards.ChooseType = panel;
      openDialog(&cards);
      EXPECT_EQ(faults("Canvas/Tips/ChoosePay"), none) << "panel " << panel;
      putAway();
    }

    // The board and its two end dialogs, without spending energy on each language.
    main.menuScreen()->setActive(false);
    main.boardScreen()->setActive(true);
    main.gameLayer()->init(0);
    target->wait(0.1);
    EXPECT_EQ(faults("Canvas/GameMgr"), none);
    openDialog(tips().TipsResult);
    EXPECT_EQ(faults("Canvas/Tips/TipsResult"), none);
    putAway();
    app->runtime().state().isWangzhuan = true;  // the cash panel, with the money won
    openDialog(tips().TipsResult);
    EXPECT_EQ(faults("Canvas/Tips/TipsResult"), none);
    putAway();
    app->runtime().state().isWangzhuan = false;
    for (TipsDialog* refill : {tips().TipsNoGold, tips().TipsNoSpirit, tips().TipsGameMenu}) {
      openDialog(refill);
      EXPECT_EQ(faults("Canvas/Tips/" + std::string(refill->tipsName())), none);
      putAway();
    }
    openDialog(tips().TipsFail);
    EXPECT_EQ(faults("Canvas/Tips/TipsFail"), none);
    putAway();
    main.gameLayer()->cleanCellMap();
    main.showScene(SceneType::Main, 0);
  }
}

// The loading screen lives only until the gate: its consent line and question are checked while it shows.
TEST_F(LocalizedLabelsTest, TheConsentLineAndQuestionFitInEveryLanguage) {
  target->wait(1);
  Loading* loading = app->main().loading();
  ASSERT_NE(loading, nullptr);
  const std::vector<std::string> none;
  for (int i = 0; i < kCountryCount; ++i) {
    const std::string key(kCountryKeys[static_cast<std::size_t>(i)]);
    SCOPED_TRACE(key);
    app->runtime().state().record().setLanguage(key);
    loading->changeLogo();
    loading->policyView->setActive(true);
    target->wait(0.1);
    EXPECT_EQ(faults("Canvas/Loading"), none);
    loading->policyView->setActive(false);
  }
}

}  // namespace
}  // namespace mervalo

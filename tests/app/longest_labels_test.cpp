// Every screen and dialog in every country key's language, each label holding the longest content play can
// give it: level 300 and the level select's last page, the largest balance the currency table pays in each
// currency (every row won), gold and energy at the top of their stored ranges, the longest energy
// countdown, every toast. No label's letters may leave its rectangle, and every character needs a glyph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog_screens.h"
#include "app/label_faults.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/game_layer.h"
#include "game/data/currency_codes.h"
#include "game/data/public.h"
#include "game/data/stored_keys.h"
#include "game/economy/choose_pay_popup.h"
#include "game/economy/country_currency.h"
#include "game/economy/energy_clock.h"
#include "game/economy/main_bg.h"
#include "game/economy/spirit_manager.h"
#include "game/menus/tips_text.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/services/tips_message.h"
#include "game/shell/main.h"
#include "game/shell/ui_level.h"
#include "game/shell/ui_main.h"
#include "game/text/country_keys.h"
#include "platform/text/font_text_rasterizer.h"

namespace mervalo {
namespace {

class LongestLabelsTest : public testing::DialogScreensTest {
 protected:
  Public& pub() { return app->runtime().state(); }
  // Adds what is wrong under `path`, each fault on a line of its own headed by the key and `what`.
  void check(const std::string& key, const std::string& path, const std::string& what = {}) {
    for (const std::string& fault : testing::labelFaults(*app, *target, fonts, path))
      found += key + (what.empty() ? "" : " (" + what + ")") + "  " + fault + "\n";
  }

  // A player at the last level with every balance the currency table can pay (its rows summed as the
  // rewards add up), gold and energy at their stored maximum. Set again for each language, since a cash
  // win pays on top of it.
  void holdTheMost() {
    PlayerRecord& record = pub().record();
    const int levels = static_cast<int>(pub().LevelInfo.size());
    std::vector<int> stars(static_cast<std::size_t>(levels), 3);
    stars.back() = 0;
    record.setWin(levels - 1, stars);
    record.setGold(key::Gold.max);
    record.setSpirit(key::Spirit.max);
    for (std::string_view code : kCurrencyCodes) {
      float sum = 0;
      for (const MoreCountryMoney& row : pub().MoneyInfo) sum += row.amount(code);
      record.setBalance(code, sum);
    }
  }
  int richestRow(std::string_view code) {
    int best = 0;
    for (std::size_t row = 0; row < pub().MoneyInfo.size(); ++row)
      if (pub().MoneyInfo[row].amount(code) > pub().MoneyInfo[static_cast<std::size_t>(best)].amount(code))
        best = static_cast<int>(row);
    return best;
  }
  // The countdown shows only while energy is short; its longest text is a whole unit still to wait.
  void showLongestCountdown() {
    Label& time = *app->main().topBar()->lab_spiritTime;
    time.setText(SpiritManager::countdownText(EnergyClock::kUnitSeconds / 60, 0));
    time.node().setActive(true);
  }

  std::string found;
};

TEST_F(LongestLabelsTest, EveryLabelFitsItsLongestContentInEveryLanguage) {
  target->wait(12);  // start-up done, main menu showing
  Main& main = app->main();
  pub().isWangzhuan = true;  // the top bar's balance and the cash panels show
  main.showWangzhuan();
  const int last = static_cast<int>(pub().LevelInfo.size()) - 1;
  TipsText& toast = *main.toast();
  for (int i = 0; i < kCountryCount; ++i) {
    const std::string key(kCountryKeys[static_cast<std::size_t>(i)]);
    holdTheMost();
    pub().record().setLanguage(key);
    main.showScene(SceneType::Main, 0);
    main.refreshTitleInfo();
    showLongestCountdown();
    target->wait(0.1);
    check(key, "Canvas/MainBG");
    check(key, "Canvas/UIMain/UI");

    UILevel& select = *main.uiMain()->levelSelect();
    select.show();  // at the newest unlocked level's page: the last
    target->wait(0.5);
    check(key, "Canvas/UIMain/Level");
    select.hide();
    target->wait(0.5);

    for (TipsDialog* dialog : {tips().TipsLanguage, tips().TipsMenu, tips().TipsMoney}) {
      openDialog(dialog);
      check(key, "Canvas/Tips/" + std::string(dialog->tipsName()));
      putAway();
    }
    auto& cards = static_cast<ChoosePayPopup&>(*tips().ChoosePay);
    for (int panel : {0, 1}) {
      cards.ChooseType = panel;
      openDialog(&cards);
      check(key, "Canvas/Tips/ChoosePay", "panel " + std::to_string(panel));
      putAway();
    }
    for (TipsMessage message : {TipsMessage::NOAD, TipsMessage::SpiritMax, TipsMessage::Draw}) {
      toast.show(message);
      target->wait(0.1);
      check(key, "Canvas/TipsText", "toast " + std::to_string(static_cast<int>(message)));
    }
    target->wait(TipsText::kVisibleSeconds + TipsText::kFadeSeconds);

    // The last level's board and the dialogs over it, without spending energy on each language.
    main.menuScreen()->setActive(false);
    main.boardScreen()->setActive(true);
    main.gameLayer()->init(last);
    target->wait(0.1);
    check(key, "Canvas/GameMgr");
    pub().isWangzhuan = false;
    openDialog(tips().TipsResult);
    check(key, "Canvas/Tips/TipsResult", "gold");
    putAway();
    pub().isWangzhuan = true;
    for (TipsDialog* dialog :
         {tips().TipsNoGold, tips().TipsNoSpirit, tips().TipsGameMenu, tips().TipsFail}) {
      openDialog(dialog);
      check(key, "Canvas/Tips/" + std::string(dialog->tipsName()));
      putAway();
    }
    // The cash win that pays the most in this key's currency: the first win of its row's level.
    const int richest = richestRow(currencyOfCountry(key));
    std::vector<int> stars(static_cast<std::size_t>(last + 1), 0);
    pub().record().setWin(richest, stars);
    main.gameLayer()->init(richest);
    openDialog(tips().TipsResult);
    check(key, "Canvas/Tips/TipsResult", "cash");
    putAway();
    main.gameLayer()->cleanCellMap();
  }
  EXPECT_TRUE(found.empty()) << "labels that leave their box or lack a glyph:\n" << found;
}

}  // namespace
}  // namespace mervalo

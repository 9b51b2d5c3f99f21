// The cash balance dialog in the whole scene: what it shows for the country key and the card picked, the
// withdraw toast, and the interstitial on the way out.
#include <gtest/gtest.h>

#include <string>

#include "../text/marking_shaper.h"
#include "cash_dialogs_fixture.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/data/public.h"
#include "game/economy/main_bg.h"
#include "game/menus/tips_text.h"

namespace mervalo {
namespace {

class TipsMoneyTest : public testing::CashDialogsTest {
 protected:
  void openMoney() {
    main->topBar()->onTitleMoney();
    run(0.3);
  }
};

TEST_F(TipsMoneyTest, TheMoneyButtonOpensItAndTheMaskClosesItAfterAnInterstitial) {
  bootWithHost();
  openMoney();
  EXPECT_EQ(tips().openDialog(), &money());
  EXPECT_EQ(fakeHost.count("showInterstitialAd"), 0);

  tapMask();
  EXPECT_EQ(fakeHost.count("showInterstitialAd(2)"), 1);
  run(0.1);
  EXPECT_TRUE(money().node().activeSelf()) << "still shrinking";
  run(0.15);
  EXPECT_FALSE(money().node().activeSelf());
  EXPECT_FALSE(main->tips()->node().activeSelf());
}

// A bigger reward every fifth level: the count runs from 5 down to 1.
TEST_F(TipsMoneyTest, LevelsLeftCountDownToEachFifthLevel) {
  bootWithHost();
  const std::pair<int, const char*> cases[] = {
      {0, "5 levels left to get more"},
      {4, "1 levels left to get more"},
      {5, "5 levels left to get more"},
      {12, "3 levels left to get more"},
  };
  for (const auto& [maxLevel, shown] : cases) {
    state().localStorage.MaxLevel = maxLevel;
    money().show();
    EXPECT_EQ(money().lab_str->text(), shown) << maxLevel;
  }
}

// Each key shows its own balance under its own sign; the euro keys and Kuwait have no balance of their
// own and show the dollar one.
TEST_F(TipsMoneyTest, TheBalanceIsTheKeysCurrencyWithItsSignAndMinimum) {
  bootWithHost();
  CashBalances& balances = state().cashBalances;
  balances.set("USD", 12.5f);
  balances.set("SAR", 150);
  balances.set("EGP", 1234.5f);
  balances.set("JPY", 0.25f);
  struct Case {
    const char* key;
    const char* balance;
    const char* minimum;
    const char* moneyPicture;
  };
  const Case cases[] = {
      {"America", "12.50$", "withdraw catch when you get $50", "art/ui/money_02.png"},
      {"Germany", "12.50€", "Auszahlung ab €50", "art/ui/money_11.png"},
      {"Kuwait", "12.50د.ك", "اسحب النقود عند الوصول إلى 50 د.ك", "art/ui/money_34.png"},
      {"SaudiArabia", "150﷼", "اسحب النقود عند الوصول إلى ﷼150", "art/ui/money_21.png"},
      {"Egypt", "1,235£E", "اسحب النقود عند الوصول إلى £ E750", "art/ui/money_13.png"},
      {"Japan", "0.25円", "5000円から出金できます", "art/ui/money_03.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    state().Language = c.key;
    money().show();
    EXPECT_EQ(money().lab_money->text(), c.balance);
    EXPECT_EQ(money().lab_str1->text(), c.minimum);
    EXPECT_EQ(money().spr_money->texture, c.moneyPicture);
  }
  EXPECT_EQ(money().lab_tixian->text(), "出金");
  EXPECT_EQ(money().lab_text->text(), "タップして続ける");
}

// In the Arabic-script keys the sign goes through the shaper alone and the amount keeps its Western
// digits; the counted texts keep theirs too.
TEST_F(TipsMoneyTest, ArabicScriptKeysShapeTheSignAloneAndKeepWesternDigits) {
  const testing::MarkingShaper marking;
  shaper = &marking;
  bootWithHost();
  state().cashBalances.set("SAR", 150);
  state().Language = "SaudiArabia";
  state().localStorage.MaxLevel = 3;
  money().show();
  EXPECT_EQ(money().lab_money->text(), "150<e:﷼>");
  EXPECT_EQ(money().lab_str->text(), "<v:تبقى 2 مستويات للحصول على المزيد>");
  EXPECT_EQ(money().lab_str1->text(), "<v:اسحب النقود عند الوصول إلى ﷼150>");
}

TEST_F(TipsMoneyTest, TheBannerIsThatOfTheCardPicked) {
  bootWithHost();
  state().Language = "Brazil";
  openMoney();
  EXPECT_EQ(money().spr_title->texture, "art/ui/cash_title_04_1.png");
  tapMask();
  run(0.3);

  popup().showPanel();
  run(0.3);
  tap(*live().find("Canvas/Tips/ChoosePay/Choose/btn_choose2"));
  run(0.5);
  tapMask();
  run(0.3);
  openMoney();
  EXPECT_EQ(money().spr_title->texture, "art/ui/cash_title_04_2.png");
}

TEST_F(TipsMoneyTest, WithdrawingOnlyShowsTheMinimumInAToast) {
  bootWithHost();
  state().cashBalances.set("USD", 999);
  openMoney();
  const Node& toast = main->toast()->node();
  EXPECT_FALSE(toast.activeSelf());
  tap(*live().find("Canvas/Tips/TipsMoney/btn_get"));
  EXPECT_TRUE(toast.activeInHierarchy());
  EXPECT_EQ(toast.find("lab_text")->getComponent<Label>()->text(), "You can't withdraw until you reach $50");
  EXPECT_EQ(tips().openDialog(), &money()) << "the dialog stays";
  EXPECT_EQ(state().cashBalances.get("USD"), 999);
}

// A key that is none of the 35 leaves what the dialog showed last.
TEST_F(TipsMoneyTest, AnUnknownKeyLeavesTextsAndPicturesAsTheyWere) {
  bootWithHost();
  state().Language = "Ghana";
  money().show();
  const std::string balance = money().lab_money->text();
  state().Language = "Atlantis";
  state().localStorage.MaxLevel = 2;
  money().show();
  EXPECT_EQ(money().lab_money->text(), balance);
  EXPECT_EQ(money().lab_str->text(), "5 levels left to get more");
  EXPECT_EQ(money().lab_str1->text(), "withdraw cash when you get ₵500");
  EXPECT_EQ(money().spr_money->texture, "art/ui/money_25.png");
  EXPECT_EQ(money().spr_title->texture, "art/ui/cash_title_25_1.png");
}

}  // namespace
}  // namespace mervalo

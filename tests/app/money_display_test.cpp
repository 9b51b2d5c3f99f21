// The money display of the running game: the balance and the currency picture of the chosen country, shown
// once cash mode is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "app/game_script_target.h"
#include "app/headless_game.h"
#include "app/script_runner.h"
#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/economy/main_bg.h"
#include "game/shell/main.h"
#include "platform/sqlite/sqlite_prefs_store.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

TEST(MoneyDisplay, RunningGameShowsTheChosenCountrysBalanceAndPictureInCashMode) {
  struct Case {
    const char* country;
    const char* cash;
    const char* picture;
  };
  const Case cases[] = {
      {"Japan", "1,235", "art/ui/money_03.png"},
      {"France", "12.50", "art/ui/money_10.png"},
      {"Kuwait", "12.50", "art/ui/money_34.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    const fs::path dir = testing::freshDataDir();
    {
      MemoryLog log;
      auto store = SqlitePrefsStore::open(dir, log);
      store->setString("Language", c.country);
      store->setFloat("MoneyUSD", 12.5f);
      store->setFloat("MoneyJPY", 1234.5f);
    }
    auto app = testing::startHeadlessGame(dir, 1);
    ASSERT_TRUE(app);
    GameScriptTarget target(*app);
    std::istringstream wait("wait 12\n");
    std::ostringstream out;
    ASSERT_EQ(runScript(target, wait, out), 0) << out.str();

    // What the attribution status "1" from the host leads to.
    Public::Instance().isWangzhuan = true;
    app->main().showWangzhuan();
    app->main().RefreshTitleInfo();

    std::istringstream state("state\n");
    out.str("");
    ASSERT_EQ(runScript(target, state, out), 0);
    const auto s = nlohmann::json::parse(out.str());
    EXPECT_EQ(s["country"], c.country);
    EXPECT_EQ(s["cash"], c.cash);
    const MainBG& bar = *app->main()._MainBG;
    EXPECT_TRUE(bar.title_money->activeInHierarchy());
    EXPECT_EQ(bar.img_money->texture, c.picture);
    app.reset();
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace mervalo

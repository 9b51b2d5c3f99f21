// The money display of the running game: in cash mode, the balance and the currency picture of the country
// the host reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "runtime/game_script_target.h"
#include "app/headless_game.h"
#include "runtime/script_runner.h"
#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/economy/main_bg.h"
#include "game/shell/main.h"
#include "platform/sqlite/sqlite_prefs_store.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

// Amounts are written to the preferences first, then the game starts on the same directory and a
// script makes it report its state as JSON. The reported state and the scene nodes are both
// checked, so a right figure beside a wrong picture still fails.
TEST(MoneyDisplay, CashModeShowsTheBalanceAndPictureOfTheReportedCountry) {
  struct Case {
    const char* country;  // as the host reports it
    const char* key;
    const char* cash;
    const char* picture;
  };
  // Japan has an amount of its own: 1234.5 shows as 1,235, grouped and without decimals, with the
  // exact half going up. France and Kuwait show 12.50, the amount stored as MoneyUSD, since none
  // is stored for them; their pictures still differ.
  const Case cases[] = {
      {"LANG_JP", "Japan", "1,235", "art/ui/money_03.png"},
      {"LANG_FR", "France", "12.50", "art/ui/money_10.png"},
      {"LANG_KW", "Kuwait", "12.50", "art/ui/money_34.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const fs::path dir = testing::freshDataDir();
    {
      // The block closes the store before the game opens the same directory. The log is declared
      // first, so it outlives the store that was given it.
      MemoryLog log;
      auto store = SqlitePrefsStore::open(dir, log);
      store->setFloat("MoneyUSD", 12.5f);
      store->setFloat("MoneyJPY", 1234.5f);
    }
    AppOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    options.assetsDir = MERVALO_SOURCE_DIR "/assets";
    options.date = "2026-12-23";
    options.country = c.country;
    options.attribution = "1";  // cash mode
    std::string error;
    auto app = GameApp::create(options, error);
    ASSERT_TRUE(app) << error;
    GameScriptTarget target(*app);
    std::istringstream script("wait 14\nstate\n");
    std::ostringstream out;
    ASSERT_EQ(runScript(target, script, out), 0) << out.str();
    std::istringstream lines(out.str());
    std::string line;
    // Each command answers with one line: the answer to wait is dropped, and the answer to state
    // is parsed.
    std::getline(lines, line);
    std::getline(lines, line);
    const auto state = nlohmann::json::parse(line);
    EXPECT_EQ(state["wangzhuan"], true);
    EXPECT_EQ(state["country"], c.key);
    EXPECT_EQ(state["cash"], c.cash);
    const MainBG& bar = *app->main().topBar();
    EXPECT_TRUE(bar.title_money->activeInHierarchy());
    EXPECT_EQ(bar.img_money->texture, c.picture);
    // The game ends before its directory is deleted. The bar reference points into the game, so
    // nothing may use it after this.
    app.reset();
    fs::remove_all(dir);
  }
}

// The money button opens the cash dialog; in the Arabic-script keys the shaper leaves the Latin Egyptian
// sign and the Western digits as they are. The scripted state names the card and the popup's panel.
TEST(MoneyDisplay, TheMoneyButtonOpensTheBalanceInTheCountrysCurrency) {
  // The sign follows the amount in both rows. Egypt reads MoneyEGP, so 1234.5 becomes 1,235 and
  // its sign; America reads MoneyUSD and keeps two decimals.
  const std::pair<const char*, const char*> cases[] = {{"LANG_EG", "1,235£E"}, {"LANG_US", "12.50$"}};
  for (const auto& [country, shown] : cases) {
    SCOPED_TRACE(country);
    const fs::path dir = testing::freshDataDir();
    {
      MemoryLog log;
      auto store = SqlitePrefsStore::open(dir, log);
      store->setFloat("MoneyUSD", 12.5f);
      store->setFloat("MoneyEGP", 1234.5f);
      store->setInt("DoubleWangzhuanType", 1);
      store->setInt("ChooseType", 1);
    }
    AppOptions options = testing::headlessOptions(dir, 1);
    options.country = country;
    options.attribution = "1";  // cash mode: the money button shows
    std::string error;
    auto app = GameApp::create(options, error);
    ASSERT_TRUE(app) << error;
    GameScriptTarget target(*app);
    // The second wait gives the popup time to open before tree reads its label.
    std::istringstream script(
        "wait 14\ntap Canvas/MainBG/Title/title_money\nwait 0.5\ntree "
        "Canvas/Tips/TipsMoney/lab_money\nstate\n");
    std::ostringstream out;
    ASSERT_EQ(runScript(target, script, out), 0) << out.str();
    std::istringstream lines(out.str());
    std::string line;
    // Five commands give five lines: wait, tap and wait are skipped, the fourth is the tree and
    // the fifth the state.
    for (int skip = 0; skip < 3; ++skip) std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(nlohmann::json::parse(line)["nodes"][0]["text"], shown);
    std::getline(lines, line);
    const auto state = nlohmann::json::parse(line);
    EXPECT_EQ(state["dialog"], "TipsMoney");
    EXPECT_EQ(state["card"], 1);
    EXPECT_EQ(state["chooseType"], 1) << "the stored panel, before the popup first opens";
    app.reset();
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace mervalo

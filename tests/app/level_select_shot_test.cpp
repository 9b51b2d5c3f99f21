// The main menu and the level select in English and in Arabic, drawn by the headless game at half size:
// every label's letters land inside its box. With MERVALO_SCREENSHOT_DIR set (scripts/make-screenshots
// does) the pictures are kept there for the README.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/drawn_amiss.h"
#include "app/game_app.h"
#include "app/headless_game.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "platform/sqlite/sqlite_prefs_store.h"
#include "runtime/game_script_target.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

struct Country {
  const char* code;
  const char* key;
};
void PrintTo(const Country& country, std::ostream* out) { *out << country.key; }

class LevelSelectShot : public ::testing::TestWithParam<Country> {
 protected:
  void SetUp() override {
    dataDir = testing::freshDataDir();
    {
      // A player some way in: won levels with their stars, the newest open, the rest locked.
      MemoryLog log;
      auto store = SqlitePrefsStore::open(dataDir, log);
      store->setInt("MaxLevel", 47);
      std::string stars;
      for (int i = 0; i < 48; ++i) stars += (i ? "," : "") + std::to_string(i == 47 ? 0 : 1 + (i * 7) % 3);
      store->setString("LevelStar", stars);
    }
    AppOptions options = testing::headlessOptions(dataDir, 1);
    options.country = GetParam().code;
    options.width = 540;
    options.height = 960;
    app = testing::startHeadlessGame(options);
    ASSERT_TRUE(app);
    target = std::make_unique<GameScriptTarget>(*app);
    const char* keep = std::getenv("MERVALO_SCREENSHOT_DIR");
    shots = keep && *keep ? fs::path(keep) : dataDir;
    fs::create_directories(shots);
  }
  void TearDown() override {
    target.reset();
    app.reset();
    fs::remove_all(dataDir);
  }
  void shoot(const std::string& name) {
    ASSERT_EQ(target->shot((shots / name).string()).error, "");
    EXPECT_GT(fs::file_size(shots / name), 10000u);
  }
  std::vector<std::string> drawnAmiss(const std::string& path) {
    return testing::drawnAmiss(*app, *target, path, 0.5f);
  }

  fs::path dataDir, shots;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<GameScriptTarget> target;
};

TEST_P(LevelSelectShot, MenuAndLevelSelectDrawEveryLabelInsideItsBox) {
  const std::string key = GetParam().key;
  target->wait(12);
  ASSERT_EQ(app->runtime().state().Language, key);
  const std::vector<std::string> none;
  shoot("menu_" + key + ".png");
  EXPECT_EQ(drawnAmiss("Canvas/UIMain/UI"), none);

  ASSERT_EQ(target->tap("Canvas/UIMain/UI/btn_level").error, "");
  target->wait(0.5);
  ASSERT_EQ(target->state().value["page"], 1);
  shoot("level_select_" + key + ".png");
  EXPECT_EQ(drawnAmiss("Canvas/UIMain/Level/Title"), none);
  EXPECT_EQ(drawnAmiss("Canvas/UIMain/Level/PageView/Content/Page1"), none);
}

INSTANTIATE_TEST_SUITE_P(Countries, LevelSelectShot,
                         ::testing::Values(Country{"LANG_US", "America"}, Country{"LANG_SA", "SaudiArabia"}),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace mervalo

// The pictures the game names are in assets/: each country key's currency picture exists, and no two keys
// share one (eight keys show dollars, each with its own picture).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/economy/http_server.h"
#include "game/economy/main_bg.h"
#include "game/economy/main_bg_view.h"
#include "game/economy/spirit_manager.h"
#include "game/services/scene_flow.h"
#include "game/services/sound_manager.h"
#include "game/text/country_keys.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

TEST(ShippedArt, EveryCountryKeyHasItsOwnCurrencyPicture) {
  Public pub;  // before the scene whose components refer to it
  Scene scene;
  MemoryLog log;
  struct NoDialogs : RefillOffers, CashScreens {
    void showTipsMainNoGold() override {}
    void showTipsMainNoSpirit(std::function<void()>) override {}
    void showTipsMainMoney() override {}
    void showWangzhuan() override {}
  } dialogs;
  SoundManager sound(pub, nullptr);
  TimeClient& time = scene.root().addComponent<TimeClient>(nullptr, "", log);
  SpiritManager& spirits = scene.root().addComponent<SpiritManager>(pub, log, time);
  MainBG& bar = buildMainBG(scene.root(), log, pub, sound, spirits, dialogs, dialogs);
  std::set<std::string> seen;
  for (int i = 0; i < kCountryCount; ++i) {
    const std::string& picture = bar.res_money[i];
    SCOPED_TRACE(std::string(kCountryKeys[i]) + ": " + picture);
    EXPECT_TRUE(fs::is_regular_file(fs::path(MERVALO_SOURCE_DIR) / "assets" / picture));
    EXPECT_TRUE(seen.insert(picture).second);
  }
}

}  // namespace
}  // namespace mervalo

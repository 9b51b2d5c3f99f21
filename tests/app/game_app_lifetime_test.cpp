#include <gtest/gtest.h>

#include "app/headless_game.h"
#include "game/data/public.h"

namespace mervalo {
namespace {

// Each app owns its run's state and ends it with its scene, before the services go: nothing of one app is
// left for the next one in the process (under ASan a component reaching a freed state fails here).
TEST(GameAppLifetime, EachAppHasItsOwnStateAndNothingOutlivesIt) {
  const auto dir = testing::freshDataDir();
  const auto first = dir / "first";
  const auto second = dir / "second";
  {
    auto app = testing::startHeadlessGame(first, 1);
    ASSERT_TRUE(app);
    for (int i = 0; i < 60 * 12; ++i) app->frame(1.0f / 60);
    app->runtime().state().record().setGold(7);
    EXPECT_EQ(app->runtime().state().localStorage.Gold, 7);
  }
  auto app = testing::startHeadlessGame(second, 1);
  ASSERT_TRUE(app);
  for (int i = 0; i < 60 * 12; ++i) app->frame(1.0f / 60);
  EXPECT_EQ(app->runtime().state().localStorage.Gold, 0)
      << "a fresh data folder starts from the first values";
  app.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mervalo

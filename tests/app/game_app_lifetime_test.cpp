#include <gtest/gtest.h>

#include "app/headless_game.h"
#include "game/data/public.h"
#include "game/data/read_json.h"

namespace mervalo {
namespace {

// The singletons outlive every app; once an app ends they must not reach the store, log or assets it freed
// (under ASan a stale pointer here is a use-after-free).
TEST(GameAppLifetime, EndingTheAppUnbindsTheSingletonsFromItsServices) {
  const auto dir = testing::freshDataDir();
  {
    auto app = testing::startHeadlessGame(dir, 1);
    ASSERT_TRUE(app);
    app->frame(1.0f / 60);
  }
  Public& pub = Public::Instance();
  pub.record().setGold(7);
  pub.log().write("nobody listens");
  EXPECT_EQ(pub.localStorage.Gold, 7);
  const auto error = ReadJSON::Instance().GetJsonInfo("JSON/1");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->message().find("no resources bound"), std::string::npos) << error->message();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mervalo

/*
 * Starts the whole app headless and checks its HTTP wiring from two sides: which time server
 * address ends up in the shared context, and that running frames is what hands a finished reply to
 * the caller. Both tests reach the services through app->main().context(), and each starts on an
 * emptied data folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/headless_game.h"
#include "engine/services/http_client.h"
#include "game/shell/main.h"
#include "platform/curl/closed_port.h"

namespace mervalo {
namespace {

using testing::ClosedPort;

TEST(GameAppHttp, GameApp_TimeServerComesFromTheFlagElseTheBuildSetting) {
  struct Case {
    std::string flag;
    std::string want;
  };
  // An empty flag counts as not given, so the second case expects the address compiled in as
  // MERVALO_TIME_SERVER.
  const Case cases[] = {
      {"http://127.0.0.1:18080", "http://127.0.0.1:18080"},
      {"", MERVALO_TIME_SERVER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    AppOptions options;
    options.headless = true;
    options.dataDir = testing::freshDataDir().string();
    options.assetsDir = MERVALO_SOURCE_DIR "/assets";
    options.date = "2026-12-23";
    options.timeServer = c.flag;
    std::string error;
    auto app = GameApp::create(options, error);
    ASSERT_TRUE(app) << error;
    EXPECT_EQ(app->main().context().timeServer, c.want);
    EXPECT_NE(app->main().context().http, nullptr);
  }
}

TEST(GameAppHttp, GameApp_FramesDeliverHttpReplies) {
  auto app = testing::startHeadlessGame(testing::freshDataDir(), 7);
  ASSERT_TRUE(app);
  ClosedPort closed;
  ASSERT_GT(closed.port(), 0);
  // Stays empty until the callback runs, which tells "no reply yet" from a reply that reports an
  // error.
  std::optional<HttpReply> got;
  app->main().context().http->get("http://127.0.0.1:" + std::to_string(closed.port()) + "/",
                                  [&](const HttpReply& reply) { got = reply; });
  // A refused connection is reported within a few frames of real time; the bound only stops a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!got && std::chrono::steady_clock::now() < deadline) app->frame(1.0f / 60);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->networkError);
}

}  // namespace
}  // namespace mervalo

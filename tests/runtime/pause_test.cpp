// Pause and resume as a phone means them: game time stands still while the app is away, and coming back
// asks the time server at once, so the energy regained meanwhile shows on the first reply.
#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/public.h"
#include "runtime/game_script_target.h"
#include "runtime/script_runner.h"
#include "runtime_fixture.h"

namespace mervalo {
namespace {

using testing::RuntimeTest;

constexpr std::int64_t kT0 = 1'700'000'000'000;  // the server's time when the game starts
constexpr std::int64_t kMinute = 60'000;

class PauseTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    timeServer = "http://time.test";
    // Two units, the next due 50 minutes after the game starts.
    prefs.setInt("Spirit", 2);
    prefs.setString("LocalTime", std::to_string(kT0 - 10 * kMinute));
    start();
    target = std::make_unique<GameScriptTarget>(*this);
    send("wait 0.1");
    ASSERT_EQ(http.waiting(), 1u) << "the top bar asks the server at start";
    ASSERT_TRUE(http.answerTime(kT0));
    send("wait " + std::to_string(kBootSeconds));
    http.clear();
  }
  nlohmann::json send(const std::string& line) {
    const auto answer = runScriptLine(*target, line, ++lineNumber);
    EXPECT_TRUE(answer && !answer->failed) << line << ": " << (answer ? answer->json.dump() : "");
    return answer ? answer->json : nlohmann::json();
  }
  std::string countdown() { return send("state")["countdown"]; }

  std::unique_ptr<GameScriptTarget> target;
  int lineNumber = 0;
};

TEST_F(PauseTest, ThreeHoursInAPocketShowTheirUnitsOnTheFirstReplyAfterResume) {
  const nlohmann::json before = send("state");
  ASSERT_EQ(before["spirit"], 2);
  ASSERT_EQ(before["countdown"].get<std::string>().substr(0, 3), "49:") << before.dump();
  const double t = game->time();

  EXPECT_EQ(send("pause"), nlohmann::json({{"paused", true}}));
  const nlohmann::json waited = send("wait 10800");
  EXPECT_NEAR(waited["t"].get<double>(), t, 1e-6) << "game time stands still while paused";
  const nlohmann::json paused = send("state");
  EXPECT_EQ(paused["spirit"], 2);
  EXPECT_EQ(paused["countdown"], before["countdown"]) << "the countdown waits too";
  EXPECT_EQ(http.waiting(), 0u) << "nothing is asked while the app is away";

  EXPECT_EQ(send("resume"), nlohmann::json({{"paused", false}}));
  ASSERT_EQ(http.waiting(), 1u) << "coming back asks the server at once";
  EXPECT_EQ(http.urls.back(), "http://time.test/get_locale_time?timeZone=GMT%2B0");
  ASSERT_TRUE(http.answerTime(kT0 + 3 * 60 * kMinute));
  const nlohmann::json after = send("state");
  EXPECT_EQ(after["spirit"], 5) << "three hours and ten minutes from the stamp: every unit back";
  EXPECT_EQ(after["countdown"], "");
  EXPECT_EQ(prefs.getInt("Spirit"), 5);
  EXPECT_NEAR(game->time(), t, 1e-6) << "the catch-up took no game time";
}

// The host's time-outs run on game time too: the bridge's attribution polls (every 3 s) wait while the app
// is away and go on after it. A second pause or resume changes nothing.
TEST_F(RuntimeTest, TheHostsPollsWaitWhilePausedAndAPauseOrResumeTwiceIsOne) {
  host = &fakeHost;
  start();
  run(1);
  const int polls = fakeHost.count("getAF");
  ASSERT_EQ(polls, 1) << "the first poll goes at once";
  game->pause();
  game->pause();
  run(20);
  EXPECT_EQ(fakeHost.count("getAF"), polls);
  EXPECT_NEAR(game->time(), 1, 1e-3);
  game->resume();
  game->resume();
  EXPECT_EQ(http.waiting(), 0u) << "no time server, nothing asked";
  run(2.5);
  EXPECT_EQ(fakeHost.count("getAF"), polls + 1) << "the poll due at 3 s of game time";
}

}  // namespace
}  // namespace mervalo

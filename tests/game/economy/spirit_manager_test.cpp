#include "game/economy/spirit_manager.h"

#include <gtest/gtest.h>

#include "energy_fixture.h"

namespace mervalo {
namespace {

using namespace testing;

class SpiritManagerTest : public EnergyFixture {};

TEST_F(SpiritManagerTest, StartReplyCatchesUpFromTheStoredStamp) {
  struct Case {
    const char* name;
    int spirit;
    std::optional<std::int64_t> age;  // how old the stored stamp is at the reply; none: no stamp yet
    int wantSpirit;
    bool stampMoves;  // "LocalTime" becomes the reply's time
    const char* countdown;
    bool restampRequest;  // a second time request goes out
  };
  const Case cases[] = {
      {"first start", 20, std::nullopt, 20, true, "", false},
      {"3, 25 min 20 s", 3, 25 * kMinute + 20 * kSecond, 3, false, "34:39", false},
      {"4, 25 min 20 s", 4, 25 * kMinute + 20 * kSecond, 4, false, "34:39", true},
      {"2, 2 h 10 min 30 s", 2, 2 * kHour + 10 * kMinute + 30 * kSecond, 4, true, "49:29", true},
      {"1, exactly 1 h", 1, kHour, 2, true, "59:59", false},
      {"3, under a second", 3, 500, 3, false, "59:59", false},
      {"4, 1 h 30 s fills up", 4, kHour + 30 * kSecond, 5, true, "", false},
      {"0, exactly 5 h", 0, 5 * kHour, 5, true, "", false},
      {"0, 5 h 1 min", 0, 5 * kHour + kMinute, 5, true, "", false},
      {"0, 2 days", 0, 2 * kDay, 5, true, "", false},
      {"3, 30 days (past the 32-bit cap)", 3, 30 * kDay, 5, true, "", false},
      {"2, stamp == server time", 2, 0, 2, false, "59:59", false},
      {"2, stamp later than server time", 2, -10 * kMinute, 2, false, "59:59", false},
      {"6 stays above the maximum", 6, 10 * kHour, 6, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t stored = c.age ? kNow - *c.age : 0;
    boot(c.spirit, c.age ? std::optional(stored) : std::nullopt);
    ASSERT_EQ(http.urls, std::vector<std::string>{kTimeURL});
    ASSERT_TRUE(http.answerTime(kNow));

    EXPECT_EQ(spirit(), c.wantSpirit);
    EXPECT_EQ(storedSpirit(), c.wantSpirit);
    EXPECT_EQ(countLabel(), std::to_string(c.wantSpirit));
    EXPECT_EQ(stamp(), std::to_string(c.stampMoves ? kNow : stored));
    EXPECT_EQ(spirits->localTime, c.stampMoves ? kNow : stored);
    EXPECT_EQ(countdown(), c.countdown);
    EXPECT_EQ(http.urls.size(), c.restampRequest ? 2u : 1u);
  }
}

TEST_F(SpiritManagerTest, CatchUpSetsTheCountdownBeforeTheLabelTakesItsFirstSecond) {
  struct Case {
    int spirit;
    std::int64_t elapsed;
    int wantSpirit, wantMinute, wantSeconds;
  };
  const Case cases[] = {
      {3, 25 * kMinute + 20 * kSecond, 3, 34, 40},
      {2, 2 * kHour + 10 * kMinute + 30 * kSecond, 4, 49, 30},
      {3, 20 * kSecond, 3, 59, 40},
      {3, 500, 3, 60, 0},
      {3, 25 * kMinute, 3, 35, 60},  // whole minutes leave a 60 for the first second to take
      {3, 59 * kMinute + 58 * kSecond, 3, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    boot(c.spirit, kNow - c.elapsed);
    spirits->nowTime = kNow;
    spirits->localTime = kNow - c.elapsed;
    spirits->getSpiritTime();
    EXPECT_EQ(spirit(), c.wantSpirit);
    EXPECT_EQ(spirits->_lifeMinute, c.wantMinute);
    EXPECT_EQ(spirits->_lifeSeconds, c.wantSeconds);
  }
}

TEST_F(SpiritManagerTest, CountdownRunsDownOnceASecondFromTheCatchUp) {
  boot(3, kNow - (25 * kMinute + 20 * kSecond));
  http.answerTime(kNow);
  EXPECT_EQ(countdown(), "34:39");
  frame();  // the first tick comes with the next frame
  EXPECT_EQ(countdown(), "34:38");
  frame(0.5f);
  EXPECT_EQ(countdown(), "34:38");
  frame(0.5f);
  EXPECT_EQ(countdown(), "34:37");
  seconds(37);
  EXPECT_EQ(countdown(), "34:00");
  seconds(1);
  EXPECT_EQ(countdown(), "33:59");
  EXPECT_EQ(spirit(), 3);
}

TEST_F(SpiritManagerTest, LastSecondsOfTheCatchUpAreNotStretchedToAnHour) {
  boot(4, kNow - (59 * kMinute + 58 * kSecond));
  http.answerTime(kNow);
  EXPECT_EQ(countdown(), "00:01");
  frame();
  EXPECT_EQ(countdown(), "00:00");
  seconds(1);
  EXPECT_EQ(spirit(), 5);
}

TEST_F(SpiritManagerTest, SpendFromFullRestampsAndAHourOfTicksBringsTheUnitBack) {
  boot(5, kNow - 3 * kHour);
  http.answerTime(kNow);
  ASSERT_EQ(countdown(), "");

  bar->addSpirit(-1, nullptr);
  EXPECT_EQ(countLabel(), "4");
  EXPECT_EQ(countdown(), "59:59");
  ASSERT_EQ(http.urls.size(), 2u);
  EXPECT_EQ(http.urls[1], kTimeURL);
  http.answerTime(kNow + 7 * kMinute);
  EXPECT_EQ(stamp(), std::to_string(kNow + 7 * kMinute));
  EXPECT_EQ(spirits->nowTime, kNow + 7 * kMinute);

  frame();
  EXPECT_EQ(countdown(), "59:58");
  seconds(3598);
  EXPECT_EQ(countdown(), "00:00");
  EXPECT_EQ(spirit(), 4);

  seconds(1);  // the 3600th tick
  EXPECT_EQ(spirit(), 5);
  EXPECT_EQ(storedSpirit(), 5);
  EXPECT_EQ(countLabel(), "5");
  EXPECT_EQ(countdown(), "");
  EXPECT_EQ(stamp(), std::to_string(kNow + 7 * kMinute)) << "a ticked unit leaves the stamp";
  EXPECT_TRUE(spirits->isDelayTime);

  seconds(1);
  EXPECT_FALSE(spirits->isDelayTime) << "the tick stops on the second after filling up";
  EXPECT_EQ(scene->scheduler().pendingCount(), 0u);

  bar->addSpirit(-1, nullptr);  // the next spend starts a new countdown with a new stamp
  EXPECT_TRUE(spirits->isDelayTime);
  EXPECT_EQ(countdown().substr(0, 3), "59:");
  EXPECT_EQ(http.urls.size(), 3u);
}

TEST_F(SpiritManagerTest, FirstStartSpendsDownToFullWithoutCountdownThenRestampsAtFour) {
  boot(20, std::nullopt);
  http.answerTime(kNow);
  for (int i = 0; i < 15; ++i) bar->addSpirit(-1, nullptr);
  EXPECT_EQ(spirit(), 5);
  EXPECT_EQ(countdown(), "");
  EXPECT_EQ(http.urls.size(), 1u);

  bar->addSpirit(-1, nullptr);
  EXPECT_EQ(spirit(), 4);
  EXPECT_EQ(countdown(), "59:59");
  ASSERT_EQ(http.urls.size(), 2u);
  http.answerTime(kNow + 90 * kSecond);
  EXPECT_EQ(stamp(), std::to_string(kNow + 90 * kSecond));
}

TEST_F(SpiritManagerTest, TickCarriesMinutesAndRunsOutIntoANewHour) {
  struct Case {
    int minute, seconds;
    const char* after;  // the text after one tick
    int spirit;         // the count after it, from 2
  };
  const Case cases[] = {
      {12, 30, "12:29", 2}, {12, 0, "11:59", 2}, {1, 0, "00:59", 2},
      {0, 5, "00:04", 2},   {0, 0, "59:59", 3},  {0, 60, "00:59", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minute) + ":" + std::to_string(c.seconds));
    boot(2, kNow - kMinute);
    http.answerTime(kNow);
    spirits->_lifeMinute = c.minute;
    spirits->_lifeSeconds = c.seconds;
    spirits->updateLifeDelaytime();
    EXPECT_EQ(countdown(), c.after);
    EXPECT_EQ(spirit(), c.spirit);
  }
}

TEST_F(SpiritManagerTest, CountdownTextHasTwoDigitsEach) {
  const std::pair<std::pair<int, int>, const char*> cases[] = {
      {{0, 0}, "00:00"}, {{7, 5}, "07:05"}, {{59, 59}, "59:59"}, {{10, 9}, "10:09"}, {{60, 0}, "60:00"},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(SpiritManager::countdownText(value.first, value.second), text);
}

}  // namespace
}  // namespace mervalo

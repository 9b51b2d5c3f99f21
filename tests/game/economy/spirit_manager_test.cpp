/*
 * Checks how the spirit count refills over real time and how the countdown shows the wait for the
 * next unit. A test boots the scene with a stored count and a stamp, plays the server's time reply
 * through the fake http, then lets game time run and compares count, store, label, stamp and
 * countdown. The stamp marks when the unit under way began: a whole hour since then pays a unit
 * and moves the stamp on by an hour, up to 5. The reply has to come after boot, since the catch-up
 * measures the stamp's age against the server's time.
 */
#include "game/economy/spirit_manager.h"

#include <gtest/gtest.h>

#include "energy_fixture.h"

namespace mervalo {
namespace {

using namespace testing;

class SpiritManagerTest : public EnergyFixture {};

// Ages are in milliseconds before kNow. Reaching 5 sets the stamp to the server's time and drops
// the rest: 4 with 1 h 30 s becomes 5 with age 0. A count already above 5 keeps both its value and
// its stamp, and a stamp in the future pays nothing and shows a full hour.
TEST_F(SpiritManagerTest, StartReplyCatchesUpFromTheStoredStamp) {
  struct Case {
    const char* name;
    int spirit;
    std::optional<std::int64_t> age;  // how old the stored stamp is at the reply; none: no stamp yet
    int wantSpirit;
    // Needs a value in each row, because the check dereferences it without asking.
    std::optional<std::int64_t> wantAge;  // of the stored stamp afterwards
    const char* countdown;
  };
  // For 2 units and 2 h 10 min 30 s, two whole hours pay 2 units, which gives 4; the stamp moves
  // on two hours and is then 10 min 30 s old, so 60:00 less 10:30 leaves 49:30.
  const Case cases[] = {
      {"first start", 20, std::nullopt, 20, 0, ""},
      {"3, 25 min 20 s", 3, 25 * kMinute + 20 * kSecond, 3, 25 * kMinute + 20 * kSecond, "34:40"},
      {"4, 25 min 20 s", 4, 25 * kMinute + 20 * kSecond, 4, 25 * kMinute + 20 * kSecond, "34:40"},
      {"2, 2 h 10 min 30 s", 2, 2 * kHour + 10 * kMinute + 30 * kSecond, 4, 10 * kMinute + 30 * kSecond,
       "49:30"},
      {"1, exactly 1 h", 1, kHour, 2, 0, "60:00"},
      {"3, under a second", 3, 500, 3, 500, "60:00"},
      {"3, 10 min: whole minutes", 3, 10 * kMinute, 3, 10 * kMinute, "50:00"},
      {"4, 1 h 30 s fills up", 4, kHour + 30 * kSecond, 5, 0, ""},
      {"0, exactly 5 h", 0, 5 * kHour, 5, 0, ""},
      {"0, 5 h 1 min", 0, 5 * kHour + kMinute, 5, 0, ""},
      {"0, 2 days", 0, 2 * kDay, 5, 0, ""},
      {"3, 30 days (past the 32-bit cap)", 3, 30 * kDay, 5, 0, ""},
      {"2, stamp == server time", 2, 0, 2, 0, "60:00"},
      {"2, stamp later than server time", 2, -10 * kMinute, 2, -10 * kMinute, "60:00"},
      {"6 stays above the maximum", 6, 10 * kHour, 6, 10 * kHour, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot(c.spirit, c.age ? std::optional(kNow - *c.age) : std::nullopt);
    // Comparing the whole list shows that boot sent exactly one request, so the count of 1 at the
    // end of the round proves the catch-up added none.
    ASSERT_EQ(http.urls, std::vector<std::string>{kTimeURL});
    ASSERT_TRUE(http.answerTime(kNow));

    EXPECT_EQ(spirit(), c.wantSpirit);
    EXPECT_EQ(storedSpirit(), c.wantSpirit);
    EXPECT_EQ(countLabel(), std::to_string(c.wantSpirit));
    EXPECT_EQ(stamp(), std::to_string(kNow - *c.wantAge));
    EXPECT_EQ(countdown(), c.countdown);
    EXPECT_EQ(http.urls.size(), 1u) << "a catch-up asks nothing more";
  }
}

// Calls the catch-up directly, without a reply, to read the minute and second fields behind the
// text. Parts of a second are dropped from the elapsed time, so 500 ms still leaves 60 and 0, and
// an even 25 minutes must give 35 and 0, not 34 and 60.
TEST_F(SpiritManagerTest, CatchUpSetsTheCountdownToTheTimeLeft) {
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
      {3, 25 * kMinute, 3, 35, 0},  // whole minutes: no extra minute
      {3, 59 * kMinute + 58 * kSecond, 3, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    boot(c.spirit, kNow - c.elapsed);
    // Stands in for the reply: the stamp's age is taken against this time, so it has to be set
    // before catchUp().
    spirits->nowTime = kNow;
    spirits->catchUp();
    EXPECT_EQ(spirit(), c.wantSpirit);
    EXPECT_EQ(spirits->_lifeMinute, c.wantMinute);
    EXPECT_EQ(spirits->_lifeSeconds, c.wantSeconds);
  }
}

TEST_F(SpiritManagerTest, CountdownRunsDownWithGameTimeFromTheCatchUp) {
  boot(3, kNow - (25 * kMinute + 20 * kSecond));
  http.answerTime(kNow);
  EXPECT_EQ(countdown(), "34:40");
  frame();
  EXPECT_EQ(countdown(), "34:40") << "a part of a second shows the whole second";
  // Completes the first whole second together with the short frame before it, which is when 34:40
  // may drop to 34:39. The two half seconds after it add up in the same way: the first changes
  // nothing, the second gives 34:38.
  frame(1.0f - 1.0f / 60);
  EXPECT_EQ(countdown(), "34:39");
  frame(0.5f);
  EXPECT_EQ(countdown(), "34:39");
  frame(0.5f);
  EXPECT_EQ(countdown(), "34:38");
  seconds(38);
  EXPECT_EQ(countdown(), "34:00");
  seconds(1);
  EXPECT_EQ(countdown(), "33:59");
  EXPECT_EQ(spirit(), 3);
}

// With 59 min 58 s gone just 2 s are left, and the unit must come after those 2 s of game time,
// not after a fresh hour. At 5 the countdown text is empty.
TEST_F(SpiritManagerTest, LastSecondsOfTheCatchUpAreNotStretchedToAnHour) {
  boot(4, kNow - (59 * kMinute + 58 * kSecond));
  http.answerTime(kNow);
  EXPECT_EQ(countdown(), "00:02");
  seconds(1);
  EXPECT_EQ(countdown(), "00:01");
  seconds(1);
  EXPECT_EQ(spirit(), 5);
  EXPECT_EQ(countdown(), "");
}

TEST_F(SpiritManagerTest, SpendFromFullRestampsAndAnHourBringsTheUnitBack) {
  boot(5, kNow - 3 * kHour);
  http.answerTime(kNow);
  ASSERT_EQ(countdown(), "");

  // Going from 5 to 4 starts the refill, so the stamp three hours back must not count: it is
  // replaced at once by the known server time, and a new request goes out to correct it.
  bar->addSpirit(-1, nullptr);
  EXPECT_EQ(countLabel(), "4");
  EXPECT_EQ(countdown(), "60:00");
  EXPECT_EQ(stamp(), std::to_string(kNow)) << "the server's time of the spend, with the count";
  ASSERT_EQ(http.urls.size(), 2u);
  EXPECT_EQ(http.urls[1], kTimeURL);
  // No game time has passed since the spend, so the whole 7 minutes belong to the clock correction
  // and the stamp moves to the reply's time.
  http.answerTime(kNow + 7 * kMinute);
  EXPECT_EQ(stamp(), std::to_string(kNow + 7 * kMinute));
  EXPECT_EQ(spirits->nowTime, kNow + 7 * kMinute);

  frame();
  EXPECT_EQ(countdown(), "60:00");
  frame(1.0f - 1.0f / 60);
  EXPECT_EQ(countdown(), "59:59");
  // 59:59 is 3599 s, so 3598 s later one second is left and the unit must not have been paid yet.
  seconds(3598);
  EXPECT_EQ(countdown(), "00:01");
  EXPECT_EQ(spirit(), 4);

  seconds(1);
  EXPECT_EQ(spirit(), 5);
  EXPECT_EQ(storedSpirit(), 5);
  EXPECT_EQ(countLabel(), "5");
  EXPECT_EQ(countdown(), "");
  EXPECT_EQ(stamp(), std::to_string(kNow + 7 * kMinute + kHour)) << "the unit moves the stamp an hour";
  EXPECT_FALSE(spirits->isDelayTime);
  // At full nothing may stay scheduled, or a leftover tick would keep counting towards a unit that
  // isn't due.
  EXPECT_EQ(scene->scheduler().pendingCount(), 0u);

  bar->addSpirit(-1, nullptr);  // the next spend starts a new countdown with a new stamp
  EXPECT_TRUE(spirits->isDelayTime);
  EXPECT_EQ(countdown(), "60:00");
  EXPECT_EQ(http.urls.size(), 3u);
}

// The time spent waiting for the reply counts towards the unit. The reply says 104 s but 4 s of
// game time have run since the spend, so the stamp stays at 100 s and the countdown stands at
// 59:56.
TEST_F(SpiritManagerTest, SlowReplyToTheSpendFromFullLosesNothing) {
  boot(5, kNow - 3 * kHour);
  http.answerTime(kNow);
  seconds(100);
  bar->addSpirit(-1, nullptr);
  // Before the reply, the stamp comes from the last server time plus the 100 s of game time since
  // then.
  EXPECT_EQ(stamp(), std::to_string(kNow + 100 * kSecond));
  seconds(4);
  http.answerTime(kNow + 104 * kSecond);
  EXPECT_EQ(stamp(), std::to_string(kNow + 100 * kSecond));
  EXPECT_EQ(countdown(), "59:56");
}

TEST_F(SpiritManagerTest, FirstStartSpendsDownToFullWithoutCountdownThenRestampsAtFour) {
  boot(20, std::nullopt);
  http.answerTime(kNow);
  // Fifteen spends take 20 down to 5, which is still full, so no countdown starts and no request
  // is sent. The sixteenth crosses to 4 and does both.
  for (int i = 0; i < 15; ++i) bar->addSpirit(-1, nullptr);
  EXPECT_EQ(spirit(), 5);
  EXPECT_EQ(countdown(), "");
  EXPECT_EQ(http.urls.size(), 1u);

  bar->addSpirit(-1, nullptr);
  EXPECT_EQ(spirit(), 4);
  EXPECT_EQ(countdown(), "60:00");
  ASSERT_EQ(http.urls.size(), 2u);
  http.answerTime(kNow + 90 * kSecond);
  EXPECT_EQ(stamp(), std::to_string(kNow + 90 * kSecond));
}

TEST_F(SpiritManagerTest, OneSecondCarriesMinutesAndRunsOutIntoANewHour) {
  struct Case {
    std::int64_t left;  // to the next unit, from a catch-up
    const char* after;  // the text a second later
    int spirit;         // the count then, from 2
  };
  const Case cases[] = {
      {12 * kMinute + 30 * kSecond, "12:29", 2},
      {12 * kMinute, "11:59", 2},
      {kMinute, "00:59", 2},
      {5 * kSecond, "00:04", 2},
      {kSecond, "60:00", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    // Turns the time left into a stamp age: 5 s left means a stamp 59 min 55 s old. In the last
    // row, 1 s left, the second that runs out pays the third unit and the text starts again at
    // 60:00, since 3 is still below 5.
    boot(2, kNow - (kHour - c.left));
    http.answerTime(kNow);
    seconds(1);
    EXPECT_EQ(countdown(), c.after);
    EXPECT_EQ(spirit(), c.spirit);
    EXPECT_EQ(storedSpirit(), c.spirit);
  }
}

// A start reply behind the latest server time the record has seen pays nothing; a minute of game time later
// the manager asks again, and a reply that keeps the first one's pace moves the clock to that time, with the
// progress into the unit kept. Unanswered, it asks three times in all.
TEST_F(SpiritManagerTest, ReplyBehindTheRecordIsConfirmedByASecondRequestAMinuteLater) {
  constexpr std::int64_t kAhead = 10 * 365 * kDay;  // where a reply once took the record
  // The stamp and the latest server time seen both lie ten years ahead, so a reply of kNow is
  // behind the record.
  boot(3, kNow + kAhead, kNow + kAhead);
  ASSERT_EQ(http.urls.size(), 1u);
  ASSERT_TRUE(http.answerTime(kNow));
  EXPECT_EQ(spirit(), 3);
  EXPECT_EQ(stamp(), std::to_string(kNow + kAhead)) << "nothing stored moves";
  EXPECT_EQ(countdown(), "60:00");

  seconds(59);
  EXPECT_EQ(http.urls.size(), 1u);
  seconds(1);
  ASSERT_EQ(http.urls.size(), 2u) << "the confirming request, a minute of game time after the reply";
  EXPECT_EQ(http.urls[1], kTimeURL);
  // The second reply is 60 s later than the first after 60 s of game time: the same pace, which
  // confirms the new clock.
  ASSERT_TRUE(http.answerTime(kNow + 60 * kSecond));
  EXPECT_EQ(spirit(), 3) << "the difference between the two clocks pays nothing";
  EXPECT_EQ(stamp(), std::to_string(kNow)) << "the stamp moved with the clock: a minute into the unit";
  EXPECT_EQ(seen(), std::to_string(kNow + 60 * kSecond));
  EXPECT_EQ(countdown(), "59:00");
  seconds(600);
  EXPECT_EQ(http.urls.size(), 2u) << "nothing more to confirm";

  boot(3, kNow + kAhead, kNow + kAhead);
  ASSERT_TRUE(http.answerTime(kNow));
  seconds(600);
  // The start request and three confirming ones make 4.
  EXPECT_EQ(http.urls.size(), 4u) << "unanswered: asked at 1, 2 and 3 minutes, then no more";
  EXPECT_EQ(stamp(), std::to_string(kNow + kAhead));
  EXPECT_EQ(spirit(), 3);
}

// Sixty minutes stay "60:00" and don't turn into an hour, which is how a fresh unit is shown.
TEST_F(SpiritManagerTest, CountdownTextHasTwoDigitsEach) {
  const std::pair<std::pair<int, int>, const char*> cases[] = {
      {{0, 0}, "00:00"}, {{7, 5}, "07:05"}, {{59, 59}, "59:59"}, {{10, 9}, "10:09"}, {{60, 0}, "60:00"},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(SpiritManager::countdownText(value.first, value.second), text);
}

}  // namespace
}  // namespace mervalo

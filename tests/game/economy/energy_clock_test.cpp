#include "game/economy/energy_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "game/data/stored_keys.h"

namespace mervalo {
namespace {

constexpr std::int64_t kNow = 1'700'000'000'000;  // the server's time at the first reply
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// Stamps are written as ages, so a case reads as the time that passed before the first reply. A
// stamp lies in the future when it is written as kNow plus something instead.
std::int64_t ago(std::int64_t age) { return kNow - age; }

// "MM:SS" as the top bar shows it; "" when no countdown runs.
std::string shown(const EnergyClock& clock) {
  // A clock that does not count gives "", which keeps a stopped countdown distinct from one that
  // shows 00:00.
  if (!clock.counting()) return "";
  const int s = clock.shownSeconds();
  char text[16];
  // Minutes are not split into hours: a full hour is 3600 s, and 3600 / 60 prints as "60:00".
  std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
  return text;
}

// The stored record, changed only as the clock says, the way SpiritManager stores it.
struct Record {
  int count = 0;
  std::optional<std::int64_t> stamp;
  int writes = 0;  // of the count or the stamp
  // "ServerTimeSeen" and "SpiritAtLocalTime", which go with every write
  std::optional<std::int64_t> seen = std::nullopt;
  std::optional<int> onStamp = std::nullopt;
  void apply(const EnergyClock& clock, EnergyClock::Change change) {
    if (change.count) count = clock.count();
    if (change.stamp) stamp = clock.stamp();
    if (change.count || change.stamp) ++writes;
    if (change.count || change.stamp || change.seen) {
      if (clock.seen()) seen = clock.seen();
      onStamp = clock.onStamp();
    }
  }
};

// A run that starts on `record` and hears the server at `now` at once.
EnergyClock startRun(Record& record, std::int64_t now) {
  EnergyClock clock;
  record.apply(clock, clock.start(record.count, record.stamp, record.seen, record.onStamp));
  record.apply(clock, clock.serverTime(now));
  return clock;
}

// Two hours, ten and a half minutes on a count of 2 pay two units. The stamp moves on by those two
// hours, to 10:30 ago, so the part of the hour already waited is kept and 49:30 remains. When the
// catch-up reaches the maximum the leftover is dropped instead: 4 units at 1:00:30 become 5 with
// the stamp at kNow.
TEST(EnergyClockTest, CatchUpFromTheStoredStampAtTheServerTime) {
  struct Case {
    const char* name;
    int count;
    std::optional<std::int64_t> stamp;
    int wantCount;
    std::optional<std::int64_t> wantStamp;  // as stored afterwards
    const char* countdown;
  };
  // The age of this stamp, kNow minus the lowest 64-bit value, does not fit in 64 bits, so the
  // catch-up cannot rest on a plain subtraction.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // Time left is rounded up to whole seconds: half a second into the hour leaves 3599.5 s, shown
  // as 60:00. A stamp ahead of the server pays nothing and keeps its value, with the countdown
  // held to one hour, not 70 minutes.
  const Case cases[] = {
      {"3, 25:20: the rest of the hour", 3, ago(25 * kMinute + 20 * kSecond), 3,
       ago(25 * kMinute + 20 * kSecond), "34:40"},
      {"4, 25:20: the same, no restamp", 4, ago(25 * kMinute + 20 * kSecond), 4,
       ago(25 * kMinute + 20 * kSecond), "34:40"},
      {"2, 2:10:30: two units, the stamp two hours on", 2, ago(2 * kHour + 10 * kMinute + 30 * kSecond), 4,
       ago(10 * kMinute + 30 * kSecond), "49:30"},
      {"1, exactly an hour", 1, ago(kHour), 2, kNow, "60:00"},
      {"3, half a second", 3, ago(500), 3, ago(500), "60:00"},
      {"3, 10:00 whole minutes", 3, ago(10 * kMinute), 3, ago(10 * kMinute), "50:00"},
      {"3, 10:01", 3, ago(10 * kMinute + kSecond), 3, ago(10 * kMinute + kSecond), "49:59"},
      {"0, 4:59:59", 0, ago(5 * kHour - kSecond), 4, ago(59 * kMinute + 59 * kSecond), "00:01"},
      {"4, 1:00:30 fills", 4, ago(kHour + 30 * kSecond), 5, kNow, ""},
      {"0, exactly 5 h", 0, ago(5 * kHour), 5, kNow, ""},
      {"0, a day", 0, ago(kDay), 5, kNow, ""},
      {"0, two days", 0, ago(2 * kDay), 5, kNow, ""},
      {"3, 30 days, past the 32-bit cap", 3, ago(30 * kDay), 5, kNow, ""},
      {"2, the oldest stamp there is", 2, kMin, 5, kNow, ""},
      {"2, stamp == server time", 2, kNow, 2, kNow, "60:00"},
      {"2, stamp 10 min ahead: clock went back", 2, kNow + 10 * kMinute, 2, kNow + 10 * kMinute, "60:00"},
      {"6 stays above the maximum", 6, ago(10 * kHour), 6, ago(10 * kHour), ""},
      {"20, first reply ever stamps", 20, std::nullopt, 20, kNow, ""},
      {"2, no stamp: counts from the reply", 2, std::nullopt, 2, kNow, "60:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record record{c.count, c.stamp};
    const EnergyClock clock = startRun(record, kNow);
    EXPECT_EQ(clock.count(), c.wantCount);
    EXPECT_EQ(record.count, c.wantCount);
    // Compares optionals, so a stamp that should exist and is absent fails here as well as a wrong
    // one.
    EXPECT_EQ(record.stamp, c.wantStamp);
    EXPECT_EQ(shown(clock), c.countdown);
    EXPECT_LE(record.writes, 1) << "count and stamp change in one write";
  }
}

TEST(EnergyClockTest, CountdownRunsOnGameTimeAndItsUnitMovesTheStampOneHour) {
  const std::int64_t stamp = ago(25 * kMinute + 20 * kSecond);
  Record record{3, stamp};
  EnergyClock clock = startRun(record, kNow);
  ASSERT_EQ(shown(clock), "34:40");
  // One frame leaves 2079.98 s of the 2080, which rounds up to the same text. The next step
  // completes the second and brings 34:39.
  record.apply(clock, clock.advance(1.0 / 60));
  EXPECT_EQ(shown(clock), "34:40") << "a part of a second shows the whole second";
  record.apply(clock, clock.advance(1 - 1.0 / 60));
  EXPECT_EQ(shown(clock), "34:39");
  // From 2079 s left this takes 2078, stopping one second short of the unit. The writes counter is
  // still 0 afterwards: a running countdown stores nothing until a unit comes.
  record.apply(clock, clock.advance(34 * 60 + 38));
  EXPECT_EQ(shown(clock), "00:01");
  EXPECT_EQ(record.count, 3);
  EXPECT_EQ(record.writes, 0);

  // The Change is kept in a variable so both flags can be checked before it is applied.
  const EnergyClock::Change unit = clock.advance(1);
  EXPECT_TRUE(unit.count && unit.stamp) << "one write";
  record.apply(clock, unit);
  EXPECT_EQ(record.count, 4);
  // The stamp moves from its old value by exactly one hour, so units earned by the countdown and
  // units caught up later from the stamp agree.
  EXPECT_EQ(record.stamp, stamp + kHour);
  EXPECT_EQ(shown(clock), "60:00");
  record.apply(clock, clock.advance(1));
  EXPECT_EQ(shown(clock), "59:59");

  // Takes the remaining 59:59 and fills the count. The stamp is again one hour on, which is also
  // the server's time at this moment: 34:40 and 60:00 after kNow.
  record.apply(clock, clock.advance(3599));
  EXPECT_EQ(record.count, 5);
  EXPECT_EQ(record.stamp, stamp + 2 * kHour);
  EXPECT_EQ(shown(clock), "");
  EXPECT_FALSE(clock.counting());
  // Ten more hours at the maximum must add no units, as no countdown is running.
  record.apply(clock, clock.advance(10 * 3600));
  EXPECT_EQ(record.count, 5) << "never above the maximum";
}

TEST(EnergyClockTest, OneSecondFromATimeLeft) {
  struct Case {
    std::int64_t left;  // ms to the next unit before the second
    const char* after;
    int count;  // from 2
  };
  // With 1500 ms left, one second leaves 500 ms, rounded up to 00:01. With 500 ms left the unit
  // comes halfway through the second, and the other half already counts toward the next hour:
  // 3599.5 s, again shown as 60:00.
  const Case cases[] = {
      {12 * kMinute + 30 * kSecond, "12:29", 2},
      {12 * kMinute, "11:59", 2},
      {kMinute, "00:59", 2},
      {5 * kSecond, "00:04", 2},
      {kSecond, "60:00", 3},
      {500, "60:00", 3},
      {1500, "00:01", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    // A stamp aged one hour less the time left makes the catch-up pay nothing and leaves exactly
    // that time on the countdown.
    Record record{2, ago(kHour - c.left)};
    EnergyClock clock = startRun(record, kNow);
    record.apply(clock, clock.advance(1));
    EXPECT_EQ(shown(clock), c.after);
    EXPECT_EQ(record.count, c.count);
  }
}

// Quitting and starting again at any moment gives what staying in would, against a server whose clock went
// on meanwhile. Each plan runs twice: once staying in (a quit is only time passing), once restarting from
// the stored record at each quit.
TEST(EnergyClockTest, RestartGivesWhatStayingInGives) {
  enum Kind { Play, Quit, Spend, Grant };
  struct Step {
    Kind kind;
    double seconds = 0;  // Play: game time; Quit: time until the next start
  };
  struct Plan {
    const char* name;
    int count;
    std::int64_t age;  // of the stored stamp at the first start
    std::vector<Step> steps;
    int wantCount;  // at the end
  };
  const double m = 60, h = 3600;
  // In the first plan the stamp is 10 minutes old and 182.5 more minutes pass before the last
  // play, which ends at 202.5 if it were 20 long but at 192.5 with its 10: three whole hours, so
  // three units, wherever the quits fall.
  const Plan plans[] = {
      {"0, 10 min: a unit by the countdown, then restart",
       0,
       10 * kMinute,
       {{Play, 51 * m}, {Quit, 1 * m}, {Play, 2 * h}, {Quit, 30}, {Play, 10 * m}},
       3},
      {"3, 30 s: an hour to 4, then restart", 3, 30 * kSecond, {{Play, 1 * h}, {Quit, 10}, {Play, 1}}, 4},
      {"2, 2:10:30: the catch-up, then restart",
       2,
       2 * kHour + 10 * kMinute + 30 * kSecond,
       {{Quit, 1 * m}, {Play, 10 * m}, {Quit, 5 * m}, {Play, 34 * m}},
       5},
      {"4, restarted every 30 min over two hours",
       4,
       10 * kMinute,
       {{Play, 25 * m},
        {Quit, 5 * m},
        {Play, 25 * m},
        {Quit, 5 * m},
        {Spend},
        {Play, 25 * m},
        {Quit, 5 * m},
        {Play, 25 * m},
        {Quit, 5 * m},
        {Play, 1}},
       5},
      {"10:00 whole minutes, restarts at every minute",
       3,
       10 * kMinute,
       {{Quit, 0}, {Play, 60}, {Quit, 60}, {Play, 60}, {Quit, 0}},
       3},
      {"a spend from full, quit at once",
       5,
       3 * kHour,
       {{Spend}, {Quit, 2 * m}, {Play, 30 * m}, {Quit, 27 * m}, {Play, 1 * m}},
       5},
      {"spends and a grant below the maximum",
       3,
       40 * kMinute,
       {{Play, 5 * m},
        {Spend},
        {Quit, 1 * m},
        {Grant},
        {Play, 14 * m},
        {Quit, 1 * m},
        {Spend},
        {Quit, 3 * h}},
       5},
      {"a long stay off, then a day", 1, 0, {{Quit, 3 * h + 20 * m}, {Play, 20 * m}, {Quit, 24 * h}}, 5},
  };
  for (const Plan& plan : plans) {
    SCOPED_TRACE(plan.name);
    double t = 0;  // seconds of the world since the first start; the server's clock is kNow + t
    // Captures t by reference, so each call gives the server's time at the current step. Rounding
    // keeps a fraction of a millisecond in the double from cutting one off.
    auto serverClock = [&t] { return kNow + static_cast<std::int64_t>(std::llround(t * 1000)); };
    Record stayRecord{plan.count, ago(plan.age)};
    Record record = stayRecord;
    EnergyClock stay = startRun(stayRecord, kNow);
    EnergyClock run = startRun(record, kNow);
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
      const Step& step = plan.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      switch (step.kind) {
        case Play:
        case Quit:
          t += step.seconds;
          // Staying in treats a quit as game time, so this clock advances through both kinds of
          // step.
          stayRecord.apply(stay, stay.advance(step.seconds));
          if (step.kind == Play) {
            record.apply(run, run.advance(step.seconds));
          } else {
            // The old clock is replaced whole. What survives the quit is the count and stamp in
            // the record, plus the server's time at the new start.
            run = startRun(record, serverClock());
          }
          break;
        case Spend:
        case Grant:
          // Both runs get the same spend or grant, each on its own clock and record, so any
          // difference afterwards comes from the restarts.
          for (auto [clock, rec] : {std::pair{&stay, &stayRecord}, std::pair{&run, &record}}) {
            // Read before setCount, which changes the count this test depends on.
            const bool fromFull = clock->count() >= EnergyClock::kMax;
            rec->apply(*clock, clock->setCount(clock->count() + (step.kind == Spend ? -1 : 1)));
            // The server's answer to the spend from full comes at once.
            if (fromFull && step.kind == Spend) rec->apply(*clock, clock->serverTime(serverClock()));
          }
          break;
      }
      EXPECT_EQ(run.count(), stay.count());
      EXPECT_EQ(record.count, stay.count());
      EXPECT_EQ(run.counting(), stay.counting());
      // A restart works from stored milliseconds while staying in adds up game seconds; a tiny
      // difference can round up to the next whole second, so one second apart is allowed.
      EXPECT_LE(std::abs(run.shownSeconds() - stay.shownSeconds()), 1)
          << shown(run) << " after a restart, " << shown(stay) << " staying in";
    }
    // Checking the run that stayed in is enough, since the restarted one was held to the same
    // count after each step.
    EXPECT_EQ(stay.count(), plan.wantCount);
  }
}

TEST(EnergyClockTest, SpendFromFullStampsTheServerTimeOfTheSpendHoweverLateTheReply) {
  struct Case {
    const char* name;
    std::int64_t reply;  // what the server says, 3 s of game time after the spend
    std::int64_t wantStamp;
  };
  // The spend comes after 100 s of game time, so the clock puts it at kNow plus 100 s before any
  // new reply arrives.
  const std::int64_t spendAt = kNow + 100 * kSecond;
  const Case cases[] = {
      {"the server's clock agrees", spendAt + 3 * kSecond, spendAt},
      {"the server's clock ran 7 s faster", spendAt + 10 * kSecond, spendAt + 7 * kSecond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record record{5, ago(3 * kHour)};
    EnergyClock clock = startRun(record, kNow);
    record.apply(clock, clock.advance(100));
    const EnergyClock::Change spend = clock.setCount(4);
    EXPECT_TRUE(spend.count && spend.stamp) << "the count and the stamp of the spend, in one write";
    record.apply(clock, spend);
    EXPECT_EQ(record.stamp, spendAt) << "the server's clock moved on by the game time since it answered";
    EXPECT_EQ(shown(clock), "60:00");

    record.apply(clock, clock.advance(3));
    // The reply is 3 s late, so the spend is placed 3 s before it. With a server 7 s ahead,
    // spendAt + 10 s gives a stamp of spendAt + 7 s.
    record.apply(clock, clock.serverTime(c.reply));
    EXPECT_EQ(record.stamp, c.wantStamp);
    EXPECT_EQ(record.count, 4);
    EXPECT_EQ(shown(clock), "59:57") << "the reply keeps the countdown that started at the spend";
  }
}

TEST(EnergyClockTest, WithoutAServerTheCountdownRunsAndNothingIsStampedFromTheDevice) {
  {
    SCOPED_TRACE("a stored stamp: each unit moves it one hour");
    const std::int64_t stamp = ago(20 * kMinute);
    Record record{0, stamp};
    EnergyClock clock;
    record.apply(clock, clock.start(record.count, record.stamp));
    EXPECT_EQ(shown(clock), "60:00") << "how much of the hour passed while the game was off is unknown";
    record.apply(clock, clock.advance(3600));
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(record.stamp, stamp + kHour);
    // A day would pay 24 units, but four reach the maximum, and the stamp moves for those four
    // alone: five hours in total with the first one.
    record.apply(clock, clock.advance(86400));
    EXPECT_EQ(record.count, 5);
    EXPECT_EQ(record.stamp, stamp + 5 * kHour);
    EXPECT_EQ(shown(clock), "");
  }
  {
    SCOPED_TRACE("a spend from full: no stamp until the server answers");
    Record record{5, ago(3 * kHour)};
    EnergyClock clock;
    record.apply(clock, clock.start(record.count, record.stamp));
    record.apply(clock, clock.advance(600));
    record.apply(clock, clock.setCount(4));
    EXPECT_EQ(record.count, 4);
    EXPECT_EQ(record.stamp, std::nullopt) << "the old stamp would pay the hours spent full";
    EXPECT_EQ(shown(clock), "60:00");
    record.apply(clock, clock.advance(2));
    record.apply(clock, clock.serverTime(kNow));
    // The spend was 2 s of game time before the first reply, so it is dated back by that much and
    // the countdown runs on unbroken.
    EXPECT_EQ(record.stamp, kNow - 2 * kSecond);
    EXPECT_EQ(shown(clock), "59:58");
  }
  {
    SCOPED_TRACE("no stamp and no server: units come, no stamp is made");
    Record record{3, std::nullopt};
    EnergyClock clock;
    record.apply(clock, clock.start(record.count, record.stamp));
    record.apply(clock, clock.advance(2 * 3600));
    EXPECT_EQ(record.count, 5);
    EXPECT_EQ(record.stamp, std::nullopt);
  }
}

TEST(EnergyClockTest, CountsAboveTheMaximumAreSpentWithoutACountdownUntilBelowIt) {
  Record record{20, std::nullopt};
  EnergyClock clock = startRun(record, kNow);
  record.apply(clock, clock.advance(10 * 3600));
  EXPECT_EQ(record.count, 20);
  // Going from 19 down to 5 never drops below the maximum, so no hour begins and the stamp is left
  // alone.
  for (int count = 19; count >= 5; --count) {
    const EnergyClock::Change change = clock.setCount(count);
    EXPECT_FALSE(change.stamp);
    record.apply(clock, change);
    EXPECT_EQ(shown(clock), "");
  }
  record.apply(clock, clock.setCount(4));
  EXPECT_EQ(shown(clock), "60:00");
  // Dropping below the maximum begins the hour at the server's time now: the reply's kNow moved on
  // by the ten hours played.
  EXPECT_EQ(record.stamp, kNow + 10 * kHour);
  record.apply(clock, clock.setCount(6));
  EXPECT_EQ(shown(clock), "") << "a grant to above the maximum stops the countdown";
}

TEST(EnergyClockTest, ServerTimeBeforeTheStartCountsFromTheMomentItCame) {
  EnergyClock clock;
  Record record{3, ago(25 * kMinute + 20 * kSecond)};
  // With no record handed over yet there is nothing to catch up, so the reply is only remembered
  // and the record stays unwritten.
  record.apply(clock, clock.serverTime(kNow));
  record.apply(clock, clock.advance(2));
  EXPECT_FALSE(clock.counting());
  record.apply(clock, clock.start(record.count, record.stamp));
  // At the start the server's time has moved on 2 s to kNow + 2 s, making the stamp 25:22 old and
  // leaving 34:38.
  EXPECT_EQ(shown(clock), "34:38");
  EXPECT_EQ(record.writes, 0);
}

// Found by fuzzing the time replies: a stamp worked out near either end of the server's range went past it,
// and the next run read the stored stamp as damaged and dropped it.
TEST(EnergyClockTest, StampsStayWithinWhatTheRecordCanKeep) {
  constexpr std::int64_t kEnd = key::kMaxServerMillis;
  struct Case {
    const char* name;
    int count;
    std::optional<std::int64_t> stamp;
    std::int64_t server;  // the reply, after `before` seconds of game time
    double before;
    double after;  // game time after the reply
  };
  // Unbounded, the first case would date its countdown 61 s before a reply of 100 ms, at -60900.
  // The third would move a stamp already at kEnd two hours past it.
  const Case cases[] = {
      {"serverNearTheEpochAfterTheCountdownRan", 2, std::nullopt, 100, 61, 0},
      {"serverAtZeroWithNoStamp", 0, std::nullopt, 0, 3599, 0},
      {"unitAccruesAtTheEndOfTheRange", 2, kEnd, kEnd, 0, 2 * 3600},
      {"fullThenSpentAtTheEnd", 5, std::nullopt, kEnd, 0, 7200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnergyClock clock;
    Record record{c.count, c.stamp};
    record.apply(clock, clock.start(record.count, record.stamp));
    record.apply(clock, clock.advance(c.before));
    record.apply(clock, clock.serverTime(c.server));
    // Only the case that starts full spends here, down to 1, so that its hours begin at the very
    // end of the range.
    if (c.count >= EnergyClock::kMax) record.apply(clock, clock.setCount(1));
    record.apply(clock, clock.advance(c.after));
    // Each case has had a server reply, so a stamp must exist; stopping here also keeps the lines
    // below from reading an empty optional.
    ASSERT_TRUE(record.stamp);
    EXPECT_GE(*record.stamp, 0);
    EXPECT_LE(*record.stamp, kEnd);
  }
}

// A player's runs against a time server: the world's clock goes on with game time, pauses and the time
// between runs, and each start is a new clock on what the record holds, as the next run of the game is.
struct Step {
  enum Kind { Reply, Spend, Play, Pause, Quit } kind;
  std::int64_t amount;  // Reply: ms the reply is off the world's clock; Spend: units; else seconds
};
Step reply(std::int64_t off = 0) { return {Step::Reply, off}; }
Step spend(int units) { return {Step::Spend, units}; }
Step play(std::int64_t seconds) { return {Step::Play, seconds}; }
Step pause(std::int64_t seconds) { return {Step::Pause, seconds}; }
Step quit(std::int64_t seconds) { return {Step::Quit, seconds}; }

struct Player {
  Record record;
  EnergyClock clock;
  std::int64_t world = kNow;

  void start() {
    clock = EnergyClock();
    record.apply(clock, clock.start(record.count, record.stamp, record.seen, record.onStamp));
  }
  // The clock's own requests are answered at once, by an honest server.
  void take(EnergyClock::Change change) {
    record.apply(clock, change);
    if (change.ask) record.apply(clock, clock.serverTime(world));
  }
  void run(const Step& step) {
    switch (step.kind) {
      case Step::Reply:
        record.apply(clock, clock.serverTime(world + step.amount));
        break;
      case Step::Spend:
        record.apply(clock, clock.setCount(clock.count() - static_cast<int>(step.amount)));
        break;
      case Step::Play:
        for (std::int64_t s = 0; s < step.amount; ++s) {
          world += kSecond;
          take(clock.advance(1));
        }
        break;
      case Step::Pause:
        world += step.amount * kSecond;
        clock.resumed();  // coming back asks the server
        break;
      case Step::Quit:
        world += step.amount * kSecond;
        start();
        break;
    }
  }
};

struct Scenario {
  const char* name;
  int count;
  std::int64_t age;  // of the stored stamp at the first start
  std::vector<Step> steps;
  int wantCount;
  const char* wantCountdown;
};

void play(const Scenario& s) {
  SCOPED_TRACE(s.name);
  Player player;
  player.record = {s.count, ago(s.age)};
  player.start();
  for (const Step& step : s.steps) player.run(step);
  EXPECT_EQ(player.clock.count(), s.wantCount);
  EXPECT_EQ(player.record.count, s.wantCount);
  EXPECT_EQ(shown(player.clock), s.wantCountdown);
}

// A reply behind the server time the record has seen is no base to pay from: the honest reply after it
// pays only the time that really passed since the spends.
TEST(EnergyClockTest, TimeGoingBackNeverPays) {
  const Scenario scenarios[] = {
      // The spend's own request never came back, so no server time of that run stamped it: the hour
      // counts from the honest reply.
      {"a day behind, 5 to 2, honest ten minutes later",
       5,
       kHour,
       {reply(0), quit(60), reply(-kDay), spend(3), play(30), quit(600), reply(0)},
       2,
       "60:00"},
      {"a day behind, a unit earned in play, honest 2.5 h after the spends",
       5,
       kHour,
       {reply(0), quit(60), reply(-kDay), spend(3), play(3600), quit(5400), reply(0)},
       4,
       "30:00"},
  };
  for (const Scenario& s : scenarios) play(s);
}

// Found by the random lives: a catch-up counted the whole time away on what play had already spent, so
// units that an honest count loses at the maximum came back after the spends. Honest time says: full while
// away, then the spends, the hour starting at the first one.
TEST(EnergyClockTest, SpendsBeforeTheFirstServerTimeDoNotEarnTheTimeAwayAgain) {
  const Scenario scenarios[] = {
      {"4 and 10 h away, all spent at the start, the server a minute later",
       4,
       10 * kHour,
       {spend(4), play(60), reply(0)},
       1,
       "59:00"},
      // The moments of the spends are lost with the run: they count as made when the server answers.
      {"the same, quit before the server answered",
       4,
       10 * kHour,
       {spend(4), play(60), quit(60), reply(0)},
       1,
       "60:00"},
      {"4, three hours in a pocket, all spent before the resume's answer",
       4,
       10 * kMinute,
       {reply(0), pause(3 * 3600), spend(4), reply(0)},
       1,
       "60:00"},
      {"below the maximum all along, the spend changes nothing of the hour",
       1,
       10 * kMinute,
       {spend(1), play(60), reply(0)},
       0,
       "49:00"},
  };
  for (const Scenario& s : scenarios) play(s);
}

// A time far ahead may fill the count once, as a long time away would; once honest time is seen again
// regeneration follows it.
TEST(EnergyClockTest, TimeThatJumpedAheadStallsNothingOnceHonestTimeIsBack) {
  constexpr std::int64_t kTenYears = 10 * 365 * kDay;
  const Scenario scenarios[] = {
      {"ten years ahead fills, spent to 3, honest starts 3.5 h and 8.5 h later",
       3,
       10 * kMinute,
       {reply(kTenYears), spend(2), quit(3 * 3600 + 1800), reply(0), play(120), quit(5 * 3600), reply(0)},
       5,
       ""},
      {"ten years ahead while full, spent to 4, the same starts",
       5,
       kHour,
       {reply(kTenYears), spend(1), quit(3 * 3600 + 1800), reply(0), play(120), quit(5 * 3600), reply(0)},
       5,
       ""},
  };
  for (const Scenario& s : scenarios) play(s);
}

}  // namespace
}  // namespace mervalo

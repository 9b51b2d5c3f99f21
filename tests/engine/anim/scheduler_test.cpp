/*
 * Exercises Scheduler by advancing its clock by hand and recording which callbacks ran. Each
 * scheduled call lives as long as the handle returned for it, so the tests hold on to handles even
 * where they never use them. Time moves only in advance, which makes order, catch-up and
 * cancellation exact to check.
 */
#include "engine/anim/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mervalo {
namespace {

// The calls are added out of due order. Advancing 0.4 s runs the two due at 0.1 in the order
// added, then the one at 0.3; another 0.1 s reaches the one at 0.5, whose handle then stops being
// pending.
TEST(Scheduler, DueCallsRunByDueTimeThenByOrderAdded) {
  Scheduler s;
  std::vector<std::string> log;
  auto c = s.delay([&] { log.push_back("c0.3"); }, 0.3f);
  auto a = s.delay([&] { log.push_back("a0.1"); }, 0.1f);
  auto b = s.delay([&] { log.push_back("b0.1"); }, 0.1f);
  auto d = s.delay([&] { log.push_back("d0.5"); }, 0.5f);
  s.advance(0.4f);
  EXPECT_EQ(log, (std::vector<std::string>{"a0.1", "b0.1", "c0.3"}));
  s.advance(0.1f);
  EXPECT_EQ(log.back(), "d0.5");
  EXPECT_FALSE(d.pending());
}

// A zero delay never runs inside delay itself. One added from a running callback waits for the
// following advance, so a callback that reschedules itself with zero delay cannot trap advance in
// a loop.
TEST(Scheduler, ZeroDelayRunsOnTheNextAdvanceNotTheCurrentOne) {
  Scheduler s;
  std::vector<std::string> log;
  // Declared outside the callback because a handle local to it would cancel the inner call on
  // return.
  DelayHandle inner;
  auto outer = s.delay(
      [&] {
        log.push_back("outer");
        inner = s.delay([&] { log.push_back("inner"); }, 0);
      },
      0);
  EXPECT_TRUE(log.empty());
  s.advance(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
  s.advance(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

// Only the replacement adds to the sum: 1 belongs to a handle that left its scope and 10 to one
// that was overwritten, so exactly 100 remains.
TEST(Scheduler, DroppingOrReplacingTheHandleCancels) {
  Scheduler s;
  int ran = 0;
  {
    auto gone = s.delay([&] { ran += 1; }, 0.1f);
  }
  DelayHandle kept = s.delay([&] { ran += 10; }, 0.1f);
  kept = s.delay([&] { ran += 100; }, 0.1f);  // the first one is cancelled
  s.advance(1);
  EXPECT_EQ(ran, 100);
}

// A single advance of 3.5 s over a 1 s interval runs the call three times, at 1, 2 and 3 s.
// Repeating calls stay pending however often they have run.
TEST(Scheduler, RepeatRunsOncePerIntervalIncludingThoseInsideALongFrame) {
  struct Case {
    float interval;
    std::vector<float> frames;
    int expected;
  };
  const Case cases[] = {
      {1.0f, {0.5f, 0.49f}, 0},      // not yet one interval
      {1.0f, {0.5f, 0.5f}, 1},       // exactly one
      {1.0f, {3.5f}, 3},             // a long frame catches up
      {0.0f, {0.1f, 0.1f, 0.1f}, 3}  // no interval: once per frame
  };
  for (const auto& c : cases) {
    Scheduler s;
    int ran = 0;
    auto h = s.repeat([&] { ++ran; }, c.interval);
    for (float dt : c.frames) s.advance(dt);
    EXPECT_EQ(ran, c.expected) << "interval " << c.interval;
    EXPECT_TRUE(h.pending());
  }
}

TEST(Scheduler, ACallMayCancelItselfOrOthersWhileRunning) {
  Scheduler s;
  std::vector<std::string> log;
  // Declared ahead of the callbacks, which capture them by reference and cancel through them
  // later.
  DelayHandle second;
  DelayHandle every;
  auto first = s.delay(
      [&] {
        log.push_back("first");
        second.cancel();
      },
      0.1f);
  second = s.delay([&] { log.push_back("second"); }, 0.1f);
  every = s.everyFrame([&](float) {
    log.push_back("frame");
    every.cancel();
  });
  s.advance(0.2f);
  s.advance(0.2f);
  // The per-frame call comes before the delayed one, although it was added last. "second" was due
  // in the same advance but is cancelled by "first" before its turn, and "frame" appears once
  // because it cancelled itself.
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "first"}));
}

// Once the scheduler is gone the handle reports not pending, and cancelling it does nothing, so
// owners need not be destroyed in a fixed order.
TEST(Scheduler, HandleOutlivingItsSchedulerIsHarmless) {
  DelayHandle h;
  {
    Scheduler s;
    h = s.delay([] {}, 1);
    EXPECT_TRUE(h.pending());
  }
  EXPECT_FALSE(h.pending());
  h.cancel();
}

TEST(Scheduler, EveryFrameGetsTheFrameDuration) {
  Scheduler s;
  std::vector<float> seen;
  auto h = s.everyFrame([&](float dt) { seen.push_back(dt); });
  s.advance(0.25f);
  s.advance(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f}));
}

}  // namespace
}  // namespace mervalo

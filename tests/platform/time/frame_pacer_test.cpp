#include "platform/time/frame_pacer.h"

#include <gtest/gtest.h>

namespace mervalo {
namespace {

TEST(FramePacer_Step, StepIsTimeSinceLastFrameCappedAfterStalls) {
  ManualClock clock;
  FramePacer pacer(clock, 60, 0.25);
  EXPECT_EQ(pacer.beginFrame(), 0.0);  // the first frame has no previous one
  struct Step {
    double advance, dt;
  };
  for (const Step& s : {Step{1.0 / 60, 1.0 / 60}, Step{0.05, 0.05}, Step{3.0, 0.25}, Step{0.0, 0.0}}) {
    clock.advance(s.advance);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(), s.dt) << "after " << s.advance;
  }
}

TEST(FramePacer_Idle, IdleTimeIsWhatIsLeftOfTheFrame) {
  ManualClock clock;
  FramePacer pacer(clock, 50);
  EXPECT_EQ(pacer.idleTime(), 0.0);
  pacer.beginFrame();
  clock.advance(0.005);
  EXPECT_NEAR(pacer.idleTime(), 0.015, 1e-9);
  clock.advance(0.1);  // a slow frame: no waiting, and no negative wait
  EXPECT_EQ(pacer.idleTime(), 0.0);
}

}  // namespace
}  // namespace mervalo

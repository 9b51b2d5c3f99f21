/*
 * Steps the game by the clock's time between frame starts and tells how much of a frame's period
 * is left; beginFrame stores the start that idleTime counts from, so it runs first.
 */
#include "platform/time/frame_pacer.h"

#include <algorithm>

namespace mervalo {

FramePacer::FramePacer(const Clock& clock, double framesPerSecond, double longestStep)
    : clock_(clock),
      period_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0),
      longestStep_(std::max(0.0, longestStep)) {}

double FramePacer::beginFrame() {
  const double now = clock_.seconds();
  const double dt = started_ ? std::clamp(now - frameStart_, 0.0, longestStep_) : 0.0;
  frameStart_ = now;
  started_ = true;
  return dt;
}

double FramePacer::idleTime() const {
  if (!started_) return 0;
  // At 60 frames per second, 5 ms after the frame start leaves about 11.7 ms.
  return std::max(0.0, frameStart_ + period_ - clock_.seconds());
}

}  // namespace mervalo

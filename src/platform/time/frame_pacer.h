// The frame step of the real-time loop: how much game time each frame advances and how long to idle after it.
#pragma once

#include "engine/services/clock.h"

namespace mervalo {

class FramePacer {
 public:
  // `longestStep` caps a frame's time, so a stall (a dragged window, a debugger) does not jump the game
  // ahead.
  explicit FramePacer(const Clock& clock, double framesPerSecond = 60, double longestStep = 0.25);

  // Seconds since the previous call (0 on the first), never negative, at most `longestStep`.
  double beginFrame();
  // Seconds left until the next frame is due; 0 when it is already late.
  double idleTime() const;

 private:
  const Clock& clock_;
  double period_;
  double longestStep_;
  double frameStart_ = 0;
  bool started_ = false;
};

}  // namespace mervalo

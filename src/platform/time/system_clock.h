// The real clock: the only place the game reads the system's time.
#pragma once

#include <chrono>

#include "engine/services/clock.h"

namespace mervalo {

class SystemClock final : public Clock {
 public:
  // Seconds since this clock was made, from the steady clock (never jumps when the wall time is set).
  double seconds() const override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Gives the processor back between frames.
void sleepFor(double seconds);

}  // namespace mervalo

/*
 * Gives elapsed steady time and bounded sleeps.
 */
#include "platform/time/system_clock.h"

#include <thread>

namespace mervalo {

double SystemClock::seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void sleepFor(double seconds) {
  // The negated test also returns on NaN, which `seconds <= 0` would let through.
  if (!(seconds > 0)) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds > 1.0 ? 1.0 : seconds));
}

}  // namespace mervalo

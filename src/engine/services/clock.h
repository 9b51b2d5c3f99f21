// The one source of time. Only the platform clock reads the system; tests and the scripted mode drive a
// ManualClock.
#pragma once

namespace mervalo {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since some fixed start; monotonic.
  virtual double seconds() const = 0;
};

class ManualClock final : public Clock {
 public:
  double seconds() const override { return now_; }
  void advance(double dt) { now_ += dt; }

 private:
  double now_ = 0.0;
};

}  // namespace mervalo

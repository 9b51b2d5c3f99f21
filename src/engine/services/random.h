// Seeded random source. Our own generator (xoshiro256**) so a seed replays the same game on every platform.
#pragma once

#include <cstdint>

namespace mervalo {

// SplitMix64: moves `state` on and returns a well-mixed word of it. Seeds the generator below, and serves
// where a few independent words are wanted from one number (the solver's position hashes).
std::uint64_t splitmix(std::uint64_t& state);

class Random {
 public:
  explicit Random(std::uint64_t seed = 1);
  virtual ~Random() = default;
  Random(const Random&) = default;
  Random& operator=(const Random&) = default;
  void reseed(std::uint64_t seed);

  // Uniform in [0, 1). Virtual so a test can script the draws a rule makes.
  virtual double next01();
  // Uniform whole number in [lo, hi]; lo when hi < lo.
  int range(int lo, int hi);

 private:
  std::uint64_t nextBits();
  std::uint64_t s_[4];
};

}  // namespace mervalo

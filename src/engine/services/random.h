// Seeded random source. Our own generator (xoshiro256**) so a seed replays the same game on every platform.
#pragma once

#include <cstdint>

namespace mervalo {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1);
  void reseed(std::uint64_t seed);

  // Uniform in [0, 1).
  double next01();
  // Uniform whole number in [lo, hi]; lo when hi < lo.
  int range(int lo, int hi);

 private:
  std::uint64_t nextBits();
  std::uint64_t s_[4];
};

}  // namespace mervalo

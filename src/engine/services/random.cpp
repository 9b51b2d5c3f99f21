/*
 * Expands one seed into four state words that fractional and ranged draws both advance, so call
 * order decides the results.
 */
#include "engine/services/random.h"

namespace mervalo {
std::uint64_t splitmix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

namespace {

// k must stay within 1 to 63, since shifting by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { reseed(seed); }

void Random::reseed(std::uint64_t seed) {
  for (auto& word : s_) word = splitmix(seed);
}

std::uint64_t Random::nextBits() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// Keeps 53 bits, which a double holds exactly, so the result never rounds up to 1.
double Random::next01() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }

int Random::range(int lo, int hi) {
  // Returns without consuming a draw.
  if (hi <= lo) return lo;
  // Widened first, since the full int range spans 2^32 values.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
  return static_cast<int>(lo + static_cast<std::int64_t>(nextBits() % span));
}

}  // namespace mervalo

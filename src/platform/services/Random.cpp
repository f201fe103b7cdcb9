/*
 * Draws random numbers from four 64-bit words filled from one seed. Range, RangeInclusive and
 * Value all go through NextU64, so the number and order of calls decide what later calls return.
 * Only the pointer to the current generator is atomic; a draw changes state_ without a lock, so
 * threads must not share one generator unguarded.
 */
#include "platform/services/Random.h"

#include <atomic>
#include <limits>

namespace platform {

namespace {

std::atomic<Random*> g_current{nullptr};

Random& DefaultRandom() {
  static Random rng(1);
  return rng;
}

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  // SplitMix64 keeps the four words from all being zero, even for seed 0; from such a state
  // NextU64 would return nothing but zeros.
  for (auto& s : state_) s = SplitMix64(x);
}

std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - static_cast<std::int64_t>(lo));
  // Draws below the threshold would favour the low residues; redraw them.
  const std::uint64_t threshold = (0 - span) % span;
  // For a span of 6 the threshold is 2^64 mod 6 = 4: draws 0 to 3 are repeated, and the rest
  // divide evenly by 6.
  std::uint64_t x = NextU64();
  while (x < threshold) x = NextU64();
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(x % span));
}

int Random::RangeInclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  if (hi == std::numeric_limits<int>::max()) {
    if (lo == std::numeric_limits<int>::min()) return static_cast<int>(NextU64() >> 32);
    // Shift down by one so hi + 1 does not overflow.
    return Range(lo - 1, hi) + 1;
  }
  return Range(lo, hi + 1);
}

float Random::Value() {
  // 24 random bits spread over [0, 1] with both ends reachable.
  constexpr float kScale = 1.0f / static_cast<float>((1u << 24) - 1);
  return static_cast<float>(NextU64() >> 40) * kScale;
}

float Random::RangeFloat(float lo, float hi) {
  const float v = Value();
  // Returned directly, since lo + (hi - lo) can round to a value beside hi.
  if (v >= 1.0f) return hi;
  return lo + (hi - lo) * v;
}

Random& Random::Current() {
  Random* rng = g_current.load();
  return rng ? *rng : DefaultRandom();
}

void Random::SetCurrent(Random* rng) { g_current.store(rng); }

}  // namespace platform

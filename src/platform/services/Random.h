#pragma once

#include <cstdint>
#include <random>

namespace platform {

// One seeded generator per game. Bounds follow the wording of each rule:
// Range(a, b) draws from a to b - 1 (b excluded), RangeInclusive(a, b) from a
// to b. The sequence depends only on the seed, on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1);

  void Seed(std::uint64_t seed);
  std::uint64_t SeedValue() const { return seed_; }

  // Uniform integer in [lo, hi); returns lo when hi <= lo.
  int Range(int lo, int hi);
  // Uniform integer in [lo, hi]; returns lo when hi <= lo.
  int RangeInclusive(int lo, int hi);
  // Uniform float in [lo, hi] (both ends may occur).
  float RangeFloat(float lo, float hi);
  // Uniform float in [0, 1].
  float Value();

  std::uint64_t NextU64();

  // The generator of the running game.
  static Random& Current();
  // Installs a generator (not owned); nullptr restores a default one.
  static void SetCurrent(Random* rng);

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t state_[4] = {};
};

}  // namespace platform

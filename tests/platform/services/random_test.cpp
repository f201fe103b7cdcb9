/*
 * These tests check the Random generator in two ways: exact sequences for fixed seeds, and bounds
 * over many draws. Since the seeds are fixed, each run draws the same numbers and a failure can be
 * repeated. The exact lists also pin how raw output is turned into a range, so a change to that
 * mapping fails here even if its results stay in bounds. The last test covers the generator shared
 * through Current.
 */
#include "platform/services/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

using platform::Random;

namespace {

// Reference values from an independent implementation of xoshiro256**
// seeded through splitmix64.
TEST(RandomTest, SequenceDependsOnlyOnTheSeed) {
  Random rng(1);
  EXPECT_EQ(rng.NextU64(), 0xb3f2af6d0fc710c5ULL);
  EXPECT_EQ(rng.NextU64(), 0x853b559647364ceaULL);
  EXPECT_EQ(rng.NextU64(), 0x92f89756082a4514ULL);
  EXPECT_EQ(rng.NextU64(), 0x642e1c7bc266a3a7ULL);

  // A xoshiro generator whose state is all zero would return zero forever. Seeding through
  // splitmix64 gives seed 0 a usable state.
  Random zero(0);
  EXPECT_EQ(zero.NextU64(), 0x99ec5f36cb75f2b4ULL);

  Random dice(42);
  std::vector<int> range;
  for (int i = 0; i < 12; ++i) range.push_back(dice.Range(0, 10));
  EXPECT_EQ(range, (std::vector<int>{2, 2, 9, 3, 6, 4, 4, 7, 8, 5, 9, 3}));

  // Seeding again restarts the sequence, so the draws below do not depend on the twelve taken
  // above.
  dice.Seed(42);
  EXPECT_EQ(dice.SeedValue(), 42u);
  std::vector<int> inclusive;
  for (int i = 0; i < 12; ++i) inclusive.push_back(dice.RangeInclusive(1, 6));
  EXPECT_EQ(inclusive, (std::vector<int>{1, 1, 6, 6, 5, 1, 5, 4, 5, 6, 2, 2}));

  Random negative(2026);
  std::vector<int> around;
  for (int i = 0; i < 12; ++i) around.push_back(negative.Range(-5, 5));
  EXPECT_EQ(around, (std::vector<int>{4, -3, 3, 1, -1, 1, -3, 4, -4, -2, 4, 1}));
}

struct BoundsCase {
  int lo;
  int hi;
  bool inclusive;
  int expectedMin;
  int expectedMax;
  bool everyValue;  // small spans: every value in between must show up
};

class RandomBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(RandomBoundsTest, DrawsStayInsideTheNamedBounds) {
  const BoundsCase& c = GetParam();
  Random rng(7);
  // Both start at the opposite end of int, so the first draw replaces them.
  int seenMin = INT_MAX;
  int seenMax = INT_MIN;
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    const int v = c.inclusive ? rng.RangeInclusive(c.lo, c.hi) : rng.Range(c.lo, c.hi);
    ASSERT_GE(v, c.expectedMin);
    ASSERT_LE(v, c.expectedMax);
    seenMin = std::min(seenMin, v);
    seenMax = std::max(seenMax, v);
    if (c.everyValue) seen.insert(v);
  }
  if (c.everyValue) {
    EXPECT_EQ(seenMin, c.expectedMin);
    EXPECT_EQ(seenMax, c.expectedMax);
    // With every draw in bounds, a set as large as the span means that no value was missed: -3 to
    // 3 needs 7 values. The sum is done in long long so that it cannot overflow int.
    EXPECT_EQ(static_cast<long long>(seen.size()),
              static_cast<long long>(c.expectedMax) - c.expectedMin + 1);
  }
}

// The last two cases span about 4.3 billion values, which 20000 draws cannot cover, so everyValue
// is false and only the bounds are checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomBoundsTest,
    testing::Values(
        // Range excludes hi, RangeInclusive includes it.
        BoundsCase{0, 10, false, 0, 9, true}, BoundsCase{0, 10, true, 0, 10, true},
        BoundsCase{-3, 3, false, -3, 2, true}, BoundsCase{-3, 3, true, -3, 3, true},
        BoundsCase{0, 1, false, 0, 0, true}, BoundsCase{0, 1, true, 0, 1, true},
        // lo >= hi gives lo.
        BoundsCase{5, 5, false, 5, 5, true}, BoundsCase{5, 5, true, 5, 5, true},
        BoundsCase{5, 3, false, 5, 5, true}, BoundsCase{5, 3, true, 5, 5, true},
        // Spans at the ends of int must not overflow.
        BoundsCase{INT_MAX - 1, INT_MAX, true, INT_MAX - 1, INT_MAX, true},
        BoundsCase{INT_MIN, INT_MIN + 1, true, INT_MIN, INT_MIN + 1, true},
        BoundsCase{INT_MAX - 2, INT_MAX, false, INT_MAX - 2, INT_MAX - 1, true},
        BoundsCase{INT_MIN, INT_MAX, false, INT_MIN, INT_MAX - 1, false},
        BoundsCase{INT_MIN, INT_MAX, true, INT_MIN, INT_MAX, false}));

TEST(RandomTest, FloatsStayInsideTheirBounds) {
  Random rng(3);
  // The trackers start at the wrong ends, so the spread checks pass only if draws really came
  // close to 0 and to 1.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = rng.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float r = rng.RangeFloat(-2.5f, 4.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 4.0f);
  }
  // Spread over the whole interval, not a corner of it.
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(rng.RangeFloat(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, CurrentIsTheInstalledGeneratorOrADefault) {
  Random& fallback = Random::Current();
  Random mine(99);
  // Current returns this very object, not a copy. Since mine is a local variable,
  // SetCurrent(nullptr) has to run before the test ends, or Current would be left with a dangling
  // object.
  Random::SetCurrent(&mine);
  EXPECT_EQ(&Random::Current(), &mine);
  Random::SetCurrent(nullptr);
  EXPECT_EQ(&Random::Current(), &fallback);
}

}  // namespace

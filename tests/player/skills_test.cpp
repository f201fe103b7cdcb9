/*
 * Feeds element types to SkillManager under a clock that moves only when a test advances it, and
 * checks when a repeat counts as a skill. An accepted type goes to the end of a queue of at most
 * seven, and it fits when it equals the one before it and has a skill. Types arriving less than
 * 100 ms after the last accepted one are dropped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/services/Clock.h"
#include "player/SkillManager.h"

using namespace std::chrono_literals;

namespace {

class SkillsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is installed before the manager is used and taken away in TearDown(), so the
    // global pointer does not outlive clock_.
    platform::WallClock::SetCurrent(&clock_);
    skills_.Start();
    skills_.InitSkill();
  }
  void TearDown() override { platform::WallClock::SetCurrent(nullptr); }
  // Advances after adding, so the next type comes exactly 100 ms later and is accepted.
  bool Add(int type) {
    const bool fit = skills_.AddTypeEx(type);
    clock_.Advance(100ms);
    return fit;
  }

  platform::FakeClock clock_;
  SkillManager skills_;
};

TEST_F(SkillsTest, SameElementTwiceInARowIsASkill) {
  EXPECT_EQ(SkillManager::GetInstance(), &skills_);
  ASSERT_EQ(skills_.Skills().size(), 7u);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(skills_.Skills()[k - 1].GetSkillID(), k);

  struct Case {
    std::vector<int> types;
    bool lastFits;
  };
  const Case cases[] = {
      {{3, 3}, true}, {{3, 4}, false}, {{7, 7}, true},       {{1, 2, 1}, false},
      {{5}, false},   {{8, 8}, false}, {{2, 2, 2, 2}, true}, {{4, 4, 6}, false},
  };
  for (const auto& c : cases) {
    SkillManager fresh;
    fresh.InitSkill();
    bool fit = false;
    for (int t : c.types) {
      fit = fresh.AddTypeEx(t);
      clock_.Advance(150ms);
    }
    EXPECT_EQ(fit, c.lastFits) << ::testing::PrintToString(c.types);
  }
}

TEST_F(SkillsTest, TypesCloserThanTheGapAreDropped) {
  EXPECT_FALSE(skills_.AddTypeEx(3));
  clock_.Advance(99ms);
  EXPECT_FALSE(skills_.AddTypeEx(3));
  EXPECT_EQ(skills_.Queue(), std::vector<int>{3});
  // The gap counts from the last accepted type, not the dropped one.
  clock_.Advance(1ms);
  EXPECT_TRUE(skills_.AddTypeEx(3));
  EXPECT_EQ(skills_.Queue(), (std::vector<int>{3, 3}));
  // 99.9 ms is still too early, so rounding the gap to whole milliseconds must not let it through.
  clock_.Advance(99900us);
  EXPECT_FALSE(skills_.AddTypeEx(5));
  EXPECT_EQ(skills_.Queue().size(), 2u);
}

TEST_F(SkillsTest, QueueKeepsTheLastSeven) {
  for (int t = 1; t <= 8; ++t) Add(t);
  EXPECT_EQ(skills_.Queue(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
  // The next stage starts with an empty queue: its first match is no
  // repeat of the last one before it.
  skills_.InitSkill();
  EXPECT_TRUE(skills_.Queue().empty());
  // Moves past the gap, so the false below comes from the emptied queue.
  clock_.Advance(200ms);
  EXPECT_FALSE(skills_.AddTypeEx(8));
  EXPECT_EQ(skills_.Queue(), std::vector<int>{8});
}

TEST_F(SkillsTest, RepeatCountAtTheNewEnd) {
  // An empty queue counts as 1, not 0.
  EXPECT_EQ(skills_.GetRepeatCount(), 1);
  Add(1);
  EXPECT_EQ(skills_.GetRepeatCount(), 1);
  for (int t : {5, 5, 5}) Add(t);
  EXPECT_EQ(skills_.GetRepeatCount(), 3);
  Add(2);
  EXPECT_EQ(skills_.GetRepeatCount(), 1);
}

TEST_F(SkillsTest, AddTypeIgnoresTheGapAndReportsNothing) {
  skills_.AddType(6);
  skills_.AddType(6);
  EXPECT_EQ(skills_.Queue(), (std::vector<int>{6, 6}));
  EXPECT_TRUE(skills_.CheckSkillsEx());
}

TEST(SkillsWithoutInit, ATypeBeforeInitSkillIsCounted) {
  platform::FakeClock clock;
  platform::WallClock::SetCurrent(&clock);
  SkillManager skills;
  EXPECT_FALSE(skills.CheckSkillsEx());
  EXPECT_FALSE(skills.AddTypeEx(2));
  clock.Advance(200ms);
  EXPECT_TRUE(skills.AddTypeEx(2));
  // The clock is a local, so the pointer is cleared before it goes. EXPECT checks do not leave the
  // test early, so this line is reached.
  platform::WallClock::SetCurrent(nullptr);
}

}  // namespace

#include <algorithm>
#include <cstdint>

#include "board/MovesFixture.h"
#include "platform/scene/GameObject.h"

// The engine keeps its answer to "is any piece in motion" between frames:
// every way a piece starts or stops moving, falling or waiting to go must
// show at once, or the board waits for pieces that stand still or plays on
// while one still moves.

namespace {

class MovingScanTest : public MovesFixture {
 protected:
  void SetUp() override {
    MovesFixture::SetUp();
    OpenDead();
    ASSERT_FALSE(board_->HaveMovingCubes());
  }
};

TEST_F(MovingScanTest, EveryFlagOfMotionShowsAtOnceBothWays) {
  struct Case {
    const char* what;
    void (*set)(GameCube&, bool);
  } cases[] = {
      {"moving", [](GameCube& c, bool on) { c._moving = on; }},
      {"falling", [](GameCube& c, bool on) { c._falling = on; }},
      {"waiting to fall", [](GameCube& c, bool on) { c._pendingFall = on; }},
      {"waiting to be destroyed", [](GameCube& c, bool on) { c._pendingDestroy = on; }},
  };
  for (const Case& k : cases) {
    GameCube* c = board_->CubeAt(4, 3);
    ASSERT_NE(c, nullptr);
    k.set(*c, true);
    EXPECT_TRUE(board_->HaveMovingCubes()) << k.what;
    EXPECT_TRUE(board_->HaveMovingCubes()) << k.what << ", asked again";
    k.set(*c, false);
    EXPECT_FALSE(board_->HaveMovingCubes()) << k.what << " ended";
  }
}

TEST_F(MovingScanTest, AMovingPieceThatGoesAwayNoLongerCounts) {
  GameCube* c = board_->CubeAt(4, 3);
  ASSERT_NE(c, nullptr);
  c->_moving = true;
  ASSERT_TRUE(board_->HaveMovingCubes());
  // Gone without the grids hearing of it: the cell's reference goes empty.
  auto& all = board_->allCubes;
  all.erase(std::remove(all.begin(), all.end(), platform::Ref<GameCube>(c)), all.end());
  platform::DestroyImmediate(c->gameObject());
  EXPECT_FALSE(board_->HaveMovingCubes());
}

TEST_F(MovingScanTest, APieceMovedIntoTheLiveRowsCounts) {
  // A moving piece put into another cell of the mirror grid.
  GameCube* c = board_->CubeAt(4, 3);
  GameCube* other = board_->CubeAt(2, 5);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(other, nullptr);
  other->_moving = true;
  board_->cubesScriptReflection.Set(2, 5, platform::Ref<GameCube>(c));
  EXPECT_FALSE(board_->HaveMovingCubes());
  board_->cubesScriptReflection.Set(2, 5, platform::Ref<GameCube>(other));
  EXPECT_TRUE(board_->HaveMovingCubes());
  other->_moving = false;
}

}  // namespace

namespace {

// The flags know how many of them are set; the board trusts a count of
// none to skip its scans, so every way a flag comes and goes must count.
TEST(CountedFlagCount, SetsClearsCopiesAndEndsAreCounted) {
  struct Tag;
  using Flag = CountedFlag<Tag>;
  const std::int64_t base = Flag::SetCount();
  {
    Flag a;
    Flag b(true);
    EXPECT_EQ(Flag::SetCount(), base + 1);
    a = true;
    a = true;  // no change, no count
    EXPECT_EQ(Flag::SetCount(), base + 2);
    Flag c(a);  // a copy of a set flag is one more
    EXPECT_EQ(Flag::SetCount(), base + 3);
    c = Flag(false);
    EXPECT_EQ(Flag::SetCount(), base + 2);
    b = false;
    b = false;
    EXPECT_EQ(Flag::SetCount(), base + 1);
  }
  // A set flag that goes away takes its count with it.
  EXPECT_EQ(Flag::SetCount(), base);
}

TEST_F(MovingScanTest, APieceDestroyedWhileMovingLeavesNoCountBehind) {
  const std::int64_t motion = MotionCountedFlag::SetCount();
  const std::int64_t destroying = ChangeCountedFlag::SetCount();
  GameCube* c = board_->CubeAt(4, 3);
  ASSERT_NE(c, nullptr);
  c->_moving = true;
  c->_falling = true;
  c->_pendingDestroy = true;
  EXPECT_EQ(MotionCountedFlag::SetCount(), motion + 2);
  EXPECT_EQ(ChangeCountedFlag::SetCount(), destroying + 1);
  auto& all = board_->allCubes;
  all.erase(std::remove(all.begin(), all.end(), platform::Ref<GameCube>(c)), all.end());
  platform::DestroyImmediate(c->gameObject());
  Step(1);
  EXPECT_EQ(MotionCountedFlag::SetCount(), motion);
  EXPECT_EQ(ChangeCountedFlag::SetCount(), destroying);
  EXPECT_FALSE(board_->HaveMovingCubes());
  EXPECT_FALSE(board_->HaveDestroyingCubes());
}

}  // namespace

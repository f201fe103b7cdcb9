/*
 * Advances a board by exact numbers of frames and pins down when timed processes change state: the
 * shake, the delayed no-move check, the reshuffle, the pause and the first window slide. Several
 * tests look just before and just after a turning point, so one frame more or less fails them. The
 * last test hashes the grids on each frame to show that a seed fixes the whole run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>

#include "board/BoardFixture.h"

using namespace std::chrono_literals;

namespace {

class FrameStepTest : public BoardFixture {};

TEST_F(FrameStepTest, ShakeJittersTwelveFramesAndSettlesOnTheThirteenth) {
  OpenBuilt(5);
  platform::GameObject* panel = board_->GamePanel();
  const platform::Vec3 home = panel->localPosition();
  board_->Shake(3);
  std::set<int> offsets;
  for (int f = 1; f <= 12; ++f) {
    Step(1);
    const platform::Vec3 p = panel->localPosition();
    const int dx = static_cast<int>(p.x - home.x), dy = static_cast<int>(p.y - home.y);
    // Shake(3) gives whole offsets from -3 up to 2; the upper bound itself is never reached.
    EXPECT_GE(dx, -3);
    EXPECT_LE(dx, 2);
    EXPECT_GE(dy, -3);
    EXPECT_LE(dy, 2);
    offsets.insert(dx);
    EXPECT_TRUE(board_->_shaking);
  }
  // At least two different offsets prove that the panel jitters and does not just sit displaced.
  EXPECT_GT(offsets.size(), 1u);
  Step(1);
  EXPECT_EQ(panel->localPosition(), home);
  EXPECT_FALSE(board_->_shaking);
}

TEST_F(FrameStepTest, DelayedNoMoveCheckRunsOnThe31stFrame) {
  OpenBuilt(5);
  board_->NotifyGamePlayOn();
  Step(30);
  EXPECT_TRUE(board_->_pendingCheckIfCanSwitch);
  Step(1);
  EXPECT_FALSE(board_->_pendingCheckIfCanSwitch);
}

TEST_F(FrameStepTest, ReshuffleShrinksSwapsGrowsAndEndsOnFrame45) {
  OpenBuilt(5);
  GameCube* cube = board_->allCubes.front().get();
  auto scale = [&] { return cube->gameObject()->localScale().x; };
  // Started by hand at frame 0, so the steps add up to frames 1, 14, 16, 29, 44 and 45. The scale
  // loses 1/15 a frame down to 1/15 on frame 14, and is back at 14/15 on frame 29.
  board_->_gameReinitFrameIndex = 0;
  board_->_gameReinitFlaging = true;
  Step(1);
  EXPECT_FLOAT_EQ(scale(), 1.0f - 1.0f / 15);
  Step(13);
  EXPECT_FLOAT_EQ(scale(), 1.0f - 14.0f / 15);
  Step(2);  // 15 changes types, 16 grows again
  EXPECT_FLOAT_EQ(scale(), 1.0f / 15);
  Step(13);
  EXPECT_FLOAT_EQ(scale(), 14.0f / 15);
  Step(15);
  EXPECT_TRUE(board_->_gameReinitFlaging);
  Step(1);
  EXPECT_FALSE(board_->_gameReinitFlaging);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(FrameStepTest, PauseStopsTheClockAndTheBuildButNotTheEarlySteps) {
  Open(5);
  Step(1);
  board_->GamePause();
  const int built = static_cast<int>(board_->allCubes.size());
  board_->Shake(2);
  // Thirteen frames cover a whole shake, so it must be over although the game is paused.
  Step(13);
  EXPECT_EQ(static_cast<int>(board_->allCubes.size()), built);  // no rows while paused
  EXPECT_FALSE(board_->_shaking);                               // the shake still ran
  board_->GameResume();
  Step(board_->row);
  EXPECT_TRUE(board_->InState(GameEngine::GAME_STATE_READY));
}

TEST_F(FrameStepTest, HintWaitsForTheFirstViewWindowMove) {
  // A tall board slides first; the hint timer is not armed before it lands.
  OpenBuilt(87);
  ASSERT_GT(board_->row, GameEngine::CURRENT_WINDOW_HEIGHT);
  EXPECT_TRUE(board_->IsViewWindowMoving());
  EXPECT_FALSE(board_->gameInitFinished);
  const int start = board_->CurrentWindowStartRow();
  EXPECT_EQ(start, board_->row - GameEngine::CURRENT_WINDOW_HEIGHT);
  const int rows = board_->row;
  int frames = 0;
  // The cap keeps an endless slide from hanging the test; the checks below then fail instead.
  while (board_->IsViewWindowMoving() && frames < 2000) {
    Step(1);
    ++frames;
  }
  EXPECT_TRUE(board_->gameInitFinished);
  EXPECT_EQ(board_->row, rows);  // the window stands at the top
  EXPECT_FLOAT_EQ(board_->GamePanel()->localPosition().y, -start * board_->tileHeight);
}

// Folds the grids into one number per frame.
std::uint64_t GridHash(const GameEngine& e) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](std::int64_t v) {
    // Each value is mixed in before the multiplication, so the order of the cells matters as well
    // as their contents.
    h ^= static_cast<std::uint64_t>(v);
    h *= 1099511628211ull;
  };
  mix(e.row);
  mix(e._gameState);
  for (int x = 0; x < e.row; ++x) {
    for (int y = 0; y < e.colum; ++y) {
      mix(e._data.Get(x, y));
      mix(e.cubesTypeReflection.Get(x, y));
      const GameCube* c = e.CubeAt(x, y);
      // Sixteenths of a unit make pieces in mid-fall count: a height of 40.5 becomes 648. An empty
      // cell adds -7.
      mix(c ? static_cast<std::int64_t>(c->gameObject()->localPosition().y * 16) : -7);
    }
  }
  return h;
}

TEST_F(FrameStepTest, SameSeedReplaysFrameForFrameAndAnotherSeedDiffers) {
  for (int stage : {3, 61, 120, 205}) {
    SCOPED_TRACE(stage);
    std::vector<std::uint64_t> first, again, other;
    Open(stage, 42);
    // The hash is taken before each step, so entry 0 is the board as opened and entry 39 follows
    // 39 steps.
    for (int f = 0; f < 40; ++f, Step(1)) first.push_back(GridHash(*board_));
    Open(stage, 42);
    for (int f = 0; f < 40; ++f, Step(1)) again.push_back(GridHash(*board_));
    Open(stage, 43);
    for (int f = 0; f < 40; ++f, Step(1)) other.push_back(GridHash(*board_));
    EXPECT_EQ(first, again);
    if (stage != 61) {  // 61 has a fixed layout
      // Only the last frame must differ, since two seeds may look alike at the start.
      EXPECT_NE(first.back(), other.back());
    }
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/AutoPlayer.h"
#include "board/BoardFixture.h"
#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "stages/StageManager.h"

namespace {

// Stage 278 is 20 rows high: the first move takes the window to its top, and
// from there the cleared rows let it down the board to row 0.
constexpr int kTallStage = 278;

bool Blocker(const GameEngine& e, int x, int y) {
  const StageManager* s = StageManager::GetInstance();
  return s->BackgroundBlockWall(x, y) || s->BackgroundBlockChain(x, y) ||
         s->BackgroundBlockDChain(x, y) || s->BackgroundBlockTChain(x, y) ||
         s->BackgroundBlockTrappedInMudFruit(x, y) || e.IsCubeBug(x, y);
}

bool Idle(const GameEngine& e) {
  return !e.HaveMovingCubes() && !e.HaveDestroyingCube() && !e._switching &&
         !e._gameReinitFlaging && !e.IsViewWindowMoving() && e.fallingCubes.empty();
}

// A live cell without a piece that the column above could fill: a piece
// stands over it with only empty cells between, or the births reach it
// (nothing above it but empty cells, or only blockers up to the top).
std::string FillableHole(const GameEngine& e) {
  const int bottom = e.CurrentWindowStartRow();
  const int top = std::min(bottom + GameEngine::CURRENT_WINDOW_HEIGHT, e.row);
  for (int y = 0; y < e.colum; ++y) {
    for (int x = bottom; x < top; ++x) {
      if (e._cubeData.At(x, y) || Blocker(e, x, y)) continue;
      int i = x + 1;
      while (i < e.row && !Blocker(e, i, y) && !e._cubeData.At(i, y)) ++i;
      bool fillable = i >= e.row || !Blocker(e, i, y);
      if (!fillable) {
        int k = i;
        while (k < e.row && Blocker(e, k, y)) ++k;
        fillable = k >= e.row;
      }
      if (fillable) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return {};
}

struct TallPlay {
  int firstTarget = -1;  // where the first slide went
  int lowest = 1 << 30;  // the lowest start row reached
  int slides = 0;
  int checkedSlides = 0;
  std::string wentUp;
  std::string hole;
};

TallPlay PlayTall(std::uint64_t seed) {
  TallPlay play;
  bool started = false, wasSliding = false, pendingCheck = false;
  int last = 0;
  AutoPlayer::Play(kTallStage, seed, nullptr, AutoPlayer::kMaxFrames, {}, [&](GameEngine& e) {
    const int start = e.CurrentWindowStartRow();
    const bool sliding = e.IsViewWindowMoving();
    if (!started && sliding) {
      started = true;
      play.firstTarget = start;
      last = start;
    }
    if (started) {
      if (start > last && play.wentUp.empty())
        play.wentUp = "from " + std::to_string(last) + " to " + std::to_string(start);
      last = start;
      play.lowest = std::min(play.lowest, start);
    }
    if (wasSliding && !sliding) {
      ++play.slides;
      pendingCheck = true;
    }
    wasSliding = sliding;
    if (pendingCheck && Idle(e)) {
      pendingCheck = false;
      ++play.checkedSlides;
      if (play.hole.empty()) {
        const std::string at = FillableHole(e);
        if (!at.empty())
          play.hole = "hole at " + at + " after slide " + std::to_string(play.slides);
      }
      // Checked at the bottom: the play has shown all it can.
      if (start == 0) return false;
    }
    return true;
  });
  return play;
}

TEST(TallBoardTest, Stage278PlaysDownToTheBottomNeverUpAndRefillsEverySlide) {
  // The bot's play differs by seed; the first seeds reach the bottom in time.
  bool bottom = false;
  for (std::uint64_t seed = 1; seed <= 3 && !bottom; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TallPlay play = PlayTall(seed);
    EXPECT_EQ(play.firstTarget, 20 - GameEngine::CURRENT_WINDOW_HEIGHT);
    EXPECT_EQ(play.wentUp, "");
    EXPECT_EQ(play.hole, "");
    EXPECT_GE(play.slides, 2);
    EXPECT_EQ(play.checkedSlides, play.slides);
    bottom = play.lowest == 0;
  }
  EXPECT_TRUE(bottom) << "no play reached row 0";
}

class TallBoardWindowTest : public BoardFixture {};

TEST_F(TallBoardWindowTest, ALaterStartUpCallLeavesTheWindowWhereItIs) {
  OpenBuilt(kTallStage);
  for (int i = 0; i < 3000 && !(board_->gameInitFinished && !board_->IsViewWindowMoving()); ++i)
    Step(1);
  ASSERT_EQ(board_->CurrentWindowStartRow(), 11);
  board_->MoveViewWindowTo(5);  // a slide down the board is under way
  board_->StartupViewWindowMove();
  EXPECT_EQ(board_->CurrentWindowStartRow(), 5);
  for (int i = 0; i < 3000 && board_->IsViewWindowMoving(); ++i) Step(1);
  board_->StartupViewWindowMove();
  EXPECT_FALSE(board_->IsViewWindowMoving());
  EXPECT_EQ(board_->CurrentWindowStartRow(), 5);
  EXPECT_EQ(board_->row, 14);
}

}  // namespace

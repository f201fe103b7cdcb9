/*
 * Drives single pieces of an opened board frame by frame and checks where they stand, what they
 * report to the board and which input they accept. Several tests put a piece off its cell by hand,
 * start a move, call Step for an exact number of frames and compare its local position with
 * GetCubePosition. Arrival shows in the board's _data, which is zeroed beforehand so that a write
 * can be seen. In cell coordinates x is the row and y the column, so a fall lowers x. Frame counts
 * are part of what is checked, so a change of timing in the pieces shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/StageScene.h"
#include "board/BoardFixture.h"
#include "platform/headless/HeadlessRunner.h"
#include "ui/game/GameBottomViewBanner.h"

namespace {

using platform::Vec3;

class PieceMoveTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    OpenBuilt(5);
  }
  GameCube* At(int x, int y) { return board_->CubeAt(x, y); }
  Vec3 Pos(GameCube* c) { return c->gameObject()->localPosition(); }
  // A cell's centre in screen pixels of the headless runner (y down).
  platform::Vec2 Screen(int x, int y) {
    // The row x gives the height and the column y the distance across. Adding 0.5 picks the
    // centre, so cell (0, 0) lies 40 scaled units in from the board's corner on both axes.
    const float s = StageScene::kAnchorScale;
    const float wx = StageScene::kEngineX + StageScene::kAnchorX + s * 80 * (y + 0.5f);
    const float wy = StageScene::kEngineY + StageScene::kAnchorY + s * 80 * (x + 0.5f);
    // World coordinates have their origin mid-screen with y up, so x is shifted by 320 and y is
    // flipped around 480.
    return {wx + 320, 480 - wy};
  }
};

// The rows sit on the limits: a diagonal of (2.8, 2.8) is about 3.96 long and still counts as no
// drag, while a travel of exactly 4 does count. When both axes are equal the vertical one wins, so
// (5, 5) is up and (5, -5) is down.
TEST_F(PieceMoveTest, DragDirectionTable) {
  struct Case {
    Vec3 d;
    int direction;
  };
  const Case cases[] = {
      {{0, 0}, GameCube::TOUCH_DIRECTION_NONE},       {{3.9f, 0}, GameCube::TOUCH_DIRECTION_NONE},
      {{2.8f, 2.8f}, GameCube::TOUCH_DIRECTION_NONE}, {{4, 0}, GameCube::TOUCH_DIRECTION_RIGHT},
      {{-10, 3}, GameCube::TOUCH_DIRECTION_LEFT},     {{1, 9}, GameCube::TOUCH_DIRECTION_UP},
      {{-2, -9}, GameCube::TOUCH_DIRECTION_DOWN},     {{5, 5}, GameCube::TOUCH_DIRECTION_UP},
      {{5, -5}, GameCube::TOUCH_DIRECTION_DOWN},      {{-5, -5}, GameCube::TOUCH_DIRECTION_DOWN},
  };
  // A start away from the origin shows that the direction comes from the difference of the two
  // points, not from the end point.
  const Vec3 start(100, 200, 0);
  for (const Case& c : cases)
    EXPECT_EQ(GameCube::CheckDirection(start, start + c.d), c.direction) << c.d.x << "," << c.d.y;
}

TEST_F(PieceMoveTest, TravelsAtItsSpeedAndComesToRestExactlyOnItsCell) {
  struct Case {
    int kind;  // 0 full, 1 drag swap, 2 slow
    float step;
  };
  const float full = board_->GetCubeMoveSpeed();
  const Case cases[] = {{0, full}, {1, full * 0.3f}, {2, full * 0.16f}};
  for (const Case& c : cases) {
    // The board is opened anew for each speed, and the cube is fetched afterwards because an
    // earlier pointer may belong to the former board.
    OpenBuilt(5);
    GameCube* cube = At(0, 2);
    const Vec3 home = board_->GetCubePosition(0, 2);
    cube->gameObject()->SetLocalPosition(home + Vec3(0, 100, 0));
    // With the cell's type zeroed, finding the piece's type there later proves that the arrival
    // wrote it.
    board_->_data.Set(0, 2, 0);
    if (c.kind == 0) cube->StartMove(1);
    if (c.kind == 1) cube->StartMoveSwitch();
    if (c.kind == 2) cube->StartMoveSlow();
    Step(1);
    EXPECT_FLOAT_EQ(Pos(cube).y, home.y + 100 - c.step) << c.kind;
    EXPECT_EQ(Pos(cube).z, 0.0f);
    int frames = 1;
    // The limit of 200 frames ends the loop if a piece does not come to rest; the position checks
    // then fail instead of the test hanging.
    while (cube->IsMoving() && frames < 200) {
      Step(1);
      ++frames;
    }
    // Exact equality is meant: the last step must land on the cell rather than near it, although
    // 100 units need not be a whole number of steps.
    EXPECT_EQ(Pos(cube).x, home.x);
    EXPECT_EQ(Pos(cube).y, home.y);
    EXPECT_EQ(board_->_data.Get(0, 2), cube->GetCubeType()) << "arrival reported";
    EXPECT_EQ(cube->GetPrevX(), 0);
    EXPECT_FALSE(cube->_fruitsDragFlag || cube->_fruitsMoveFlag);
  }
}

TEST_F(PieceMoveTest, PieceBlockedByThePieceBelowHoldsBothAxes) {
  GameCube* below = At(2, 3);
  GameCube* cube = At(3, 3);
  // The lower piece ends up 110 above this home and the falling one 200 above it, so their centres
  // are 90 apart: one cell of 80 and a gap of 10.
  const Vec3 home = board_->GetCubePosition(3, 3);
  // The piece below stands 10 units under the falling one's next step.
  below->gameObject()->SetLocalPosition({Pos(below).x, home.y + 200 - 80 - 10, 0});
  cube->gameObject()->SetLocalPosition(home + Vec3(30, 200, 0));
  cube->StartMove(1);
  Step(1);
  EXPECT_EQ(Pos(cube).x, home.x + 30);
  EXPECT_EQ(Pos(cube).y, home.y + 200);
  // A horizontal remainder smaller than one step is still closed.
  cube->gameObject()->SetLocalPosition(home + Vec3(5, 200, 0));
  // The move started earlier is still running, so it needs no second start. The 5 units across are
  // closed while the fall stays blocked.
  Step(1);
  EXPECT_EQ(Pos(cube).x, home.x);
  EXPECT_EQ(Pos(cube).y, home.y + 200);
}

TEST_F(PieceMoveTest, NoPieceTravelsWhileOneWaitsForDestruction) {
  GameCube* cube = At(4, 4);
  const Vec3 away = board_->GetCubePosition(4, 4) + Vec3(0, 300, 0);
  cube->gameObject()->SetLocalPosition(away);
  cube->StartMove(1);
  GameCube* doomed = At(0, 0);
  doomed->DestroyMe(100);
  // The wait given to DestroyMe must outlast these ten steps, or the hold would end before it is
  // checked.
  Step(10);
  EXPECT_EQ(Pos(cube), away);
  // Once the waiting piece is gone, the others travel again at once.
  platform::DestroyImmediate(doomed->gameObject());
  Step(1);
  EXPECT_LT(Pos(cube).y, away.y);
  // And a wait that starts between two frames holds them from the next.
  At(1, 1)->DestroyMe(100);
  const Vec3 held = Pos(cube);
  Step(3);
  EXPECT_EQ(Pos(cube), held);
}

TEST_F(PieceMoveTest, FallingClearGoesBelowTheBoardWithoutReporting) {
  GameCube* cube = At(0, 4);
  // The zero must survive to the end: unlike a normal arrival, a cleared piece leaves the board
  // without writing its type.
  board_->_data.Set(0, 4, 0);
  cube->FallClear();
  Step(40);
  EXPECT_EQ(Pos(cube).y, -400.0f);
  EXPECT_FALSE(cube->IsMoving());
  EXPECT_FALSE(cube->_fallingClear);
  EXPECT_EQ(board_->_data.Get(0, 4), 0);
}

TEST_F(PieceMoveTest, FallOnAFallingPieceReportsItsRestingCellAgain) {
  GameCube* cube = At(5, 1);
  // The new row and the mirror entry change at once, here from 5 to 4, while the piece's object
  // stays recorded in its old cell until the sixth step.
  cube->FallNLevel(1);
  EXPECT_TRUE(cube->IsFalling());
  EXPECT_EQ(cube->GetCOX(), 4);
  EXPECT_EQ(board_->cubesScriptReflection.At(4, 1).get(), cube);
  Step(5);
  EXPECT_TRUE(board_->HasCubeObject(5, 1));  // the fall has not started yet
  Step(1);
  EXPECT_FALSE(board_->HasCubeObject(5, 1));
  // The object is put back by hand so that a second removal can be seen. A further fall of a piece
  // already falling clears (5, 1) without a delay and moves its target from row 4 to row 3.
  board_->_cubeData.Set(5, 1, cube->gameObject());
  cube->FallNLevel(1);
  EXPECT_FALSE(board_->HasCubeObject(5, 1));
  EXPECT_EQ(cube->GetCOX(), 3);
}

TEST_F(PieceMoveTest, DiamondIsGatheredOn37thStepAndOtherPiecesIgnoreIt) {
  GameCube* fruit = At(0, 5);
  fruit->PendingDiamondGather();
  // Forty steps run past the 37th, where a diamond would be gathered; the fruit lives on and
  // leaves one log line.
  Step(40);
  EXPECT_TRUE(fruit->IsAlive());
  EXPECT_EQ(CountLog("DiamondGather on a piece of type"), 1);

  GameCube* diamond = At(0, 6);
  diamond->SetCubeType(100, false);
  board_->SetCurrentDiamondNum(1);
  // The Ref tells whether the piece still exists, which the raw pointer could not do once the
  // piece is destroyed.
  platform::Ref<GameCube> ref(diamond);
  diamond->PendingDiamondGather();
  Step(36);
  EXPECT_TRUE(ref);
  Step(1);
  EXPECT_EQ(board_->CurrentDiamondNum(), 0);
  EXPECT_FALSE(board_->HasCubeObject(0, 6));
}

TEST_F(PieceMoveTest, HammerIsUsedOnReleaseEvenOnAChainedPiece) {
  UserManager::GetInstance()->SetCorns(1000);
  GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance();
  ASSERT_NE(banner, nullptr);
  banner->SetChuiPressed(true);
  GameCube* cube = At(3, 3);
  cube->SetChained(GameCube::CHAIN_2);
  cube->OnPress(true);
  EXPECT_TRUE(banner->ChuiPressed());
  cube->OnPress(false);
  EXPECT_FALSE(banner->ChuiPressed());
  // Paid when the swing lands on the piece, not at the release.
  EXPECT_EQ(UserManager::GetInstance()->Corns(), 1000);
  Step(8);
  // The hammer costs 300 and takes off one chain level, from CHAIN_2 to CHAIN_1.
  EXPECT_EQ(UserManager::GetInstance()->Corns(), 700);
  EXPECT_EQ(cube->chainType, GameCube::CHAIN_1);
  // A moving or covered piece refuses the prop.
  banner->SetBombPressed(true);
  cube->SetCovered(true);
  cube->OnPress(false);
  EXPECT_TRUE(banner->BombPressed());
  EXPECT_EQ(UserManager::GetInstance()->Corns(), 700);
}

TEST_F(PieceMoveTest, ChainedIcedAndCasedPiecesRefuseAPress) {
  GameCube* cube = At(2, 2);
  for (int variant = 0; variant < 3; ++variant) {
    // The flag is reset and one lock is set with the other two off, so each refusal is due to that
    // lock alone.
    cube->_press = false;
    cube->chainType = variant == 0 ? GameCube::CHAIN_1 : GameCube::CHAIN_NONE;
    cube->iceType = variant == 1 ? GameCube::ICE_1 : GameCube::ICE_NONE;
    cube->_case = variant == 2;
    cube->OnPress(true);
    EXPECT_FALSE(cube->_press) << variant;
  }
}

TEST_F(PieceMoveTest, ADragThroughTheInputPathReachesTheEngine) {
  platform::HeadlessRunner runner(*engine_);
  GameCube* cube = At(0, 0);
  const std::int64_t now = engine_->frameCount();
  const platform::Vec2 from = Screen(0, 0);
  runner.Drag(now, from, from + platform::Vec2(60, 0), 3);
  runner.Run(1);
  EXPECT_TRUE(cube->_press);
  EXPECT_EQ(cube->_touchStartPosition.x, from.x);
  EXPECT_EQ(cube->_touchStartPosition.y, 960 - from.y);  // y up
  // One frame is enough to see the press; four more carry the drag past its release.
  runner.Run(4);
  EXPECT_FALSE(cube->_press);
}

}  // namespace

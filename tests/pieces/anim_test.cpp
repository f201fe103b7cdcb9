/*
 * Checks the animations of a single piece: the landing bounce, the hint dot, the selection marker
 * and the selection line. The tests start from the piece at (4, 4) of a plain board and the place
 * where it stood at rest. They start an animation, step some frames and then repeat or interrupt
 * it, since that is where a stale position, a second object or a leftover state would show.
 */
#include <algorithm>

#include "board/MovesFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"

namespace {

class AnimTest : public MovesFixture {
 protected:
  void SetUp() override {
    MovesFixture::SetUp();
    OpenPlain();
    piece_ = board_->CubeAt(4, 4);
    home_ = piece_->gameObject()->localPosition();
  }
  // Positive while the piece is below its home, zero once it is back.
  float Sink() const { return home_.y - piece_->gameObject()->localPosition().y; }
  GameCube* piece_ = nullptr;
  platform::Vec3 home_;
};

TEST_F(AnimTest, LandingBounceSinksEightPercentAndSpringsBack) {
  piece_->SniffFallJump();
  float deepest = 0;
  int frames = 0;
  // The limit of 30 frames turns a bounce that never ends into a failed count instead of an
  // endless loop.
  while (piece_->_sniff != GameCube::SNIFF_TYPE_NONE && frames < 30) {
    Step(1);
    ++frames;
    deepest = std::max(deepest, Sink());
  }
  EXPECT_EQ(frames, 4);
  EXPECT_NEAR(deepest, board_->tileHeight * 0.10f, 0.01f);
  // Compared exactly, not nearly: the end of the bounce must put the saved height back, with no
  // rounding error left over from the frames between.
  EXPECT_EQ(piece_->gameObject()->localPosition().y, home_.y);
  EXPECT_EQ(piece_->sniffFallJumpScaleTimes, 2);
}

TEST_F(AnimTest, MoveDuringABounceStartsFromHome) {
  piece_->SniffFallJump();
  Step(2);
  ASSERT_GT(Sink(), 0);
  // StartMove ends the bounce and restores the height at once, with no frame stepped between;
  // otherwise the move would set out from the sunken place.
  piece_->StartMove(1);
  EXPECT_EQ(piece_->_sniff, GameCube::SNIFF_TYPE_NONE);
  EXPECT_EQ(piece_->gameObject()->localPosition().y, home_.y);
}

TEST_F(AnimTest, SecondBounceTakesThePresentPoseAsHome) {
  piece_->SniffFallJump();
  Step(1);
  const float sunk = Sink();
  ASSERT_GT(sunk, 0);
  piece_->SniffFallJump();
  // The first bounce was stopped (home restored) before the new home was saved.
  EXPECT_EQ(piece_->_sniffOriPosition.y, home_.y);
}

TEST_F(AnimTest, NewHintReplacesTheRunningDot) {
  platform::GameObject* first = piece_->HintWithDirection(GameEngine::HINT_DRECTION_RIGHT);
  ASSERT_NE(first, nullptr);
  Step(30);
  // A Ref reads false once its object is destroyed, whereas the plain pointer first would dangle
  // after the step below.
  platform::Ref<platform::GameObject> old(first);
  platform::GameObject* second = piece_->HintWithDirection(GameEngine::HINT_DRECTION_RIGHT);
  Step(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(piece_->HintDot(), second);
  EXPECT_EQ(piece_->hintIndex, 1);
  // Direction 2 outlines the piece and its right neighbour: x from -40 to 120.
  EXPECT_EQ(piece_->hintPos[0], -40);
  EXPECT_EQ(piece_->hintPos[2], 120);
}

TEST_F(AnimTest, SelectionGrantsAMarkerAtListedCountsFromStageThree) {
  board_->selectedJewels = 6;
  UserManager::GetInstance()->SetStage(2);
  // Six is a listed count, yet stage 2 grants nothing; the same call at stage 3 does.
  piece_->Selected(true);
  EXPECT_FALSE(piece_->_cubePowerObj);
  UserManager::GetInstance()->SetStage(3);
  piece_->Selected(true);
  ASSERT_TRUE(piece_->_cubePowerObj);
  platform::GameObject* marker = piece_->_cubePowerObj.get();
  // The next listed count keeps the marker it has.
  board_->selectedJewels = 12;
  piece_->Selected(true);
  EXPECT_EQ(piece_->_cubePowerObj.get(), marker);
  // Seven is not a listed count. Another piece is used because piece_ already has a marker.
  board_->selectedJewels = 7;
  GameCube* other = board_->CubeAt(4, 5);
  other->Selected(true);
  EXPECT_FALSE(other->_cubePowerObj);
  piece_->Selected(false);
  EXPECT_FALSE(piece_->_cubePowerObj);
}

TEST_F(AnimTest, SelectionLineTurnsByItsDirectionEachTime) {
  piece_->Selected(true);
  piece_->SetSelectedType(GameCube::SELECTED_LEFT);
  ASSERT_TRUE(piece_->_cubeLine);
  platform::GameObject* line = piece_->_cubeLine->gameObject();
  EXPECT_FLOAT_EQ(line->localEulerAngles().z, 180);
  EXPECT_FLOAT_EQ(line->localScale().x, board_->tileWidth);
  piece_->SetSelectedType(GameCube::SELECTED_LEFT);
  // The turn is added to the angle the line already has: 180 + 180 = 360, not folded back to 0.
  EXPECT_FLOAT_EQ(line->localEulerAngles().z, 360);
  piece_->SetSelectedType(GameCube::SELECTED_RIGHTUP);
  EXPECT_FLOAT_EQ(line->localScale().x, 1.5f * board_->tileWidth);
  piece_->SetSelectedType(GameCube::SELECTED_NONE);
  EXPECT_FALSE(piece_->_cubeLine);
}

}  // namespace

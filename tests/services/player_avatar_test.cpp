/*
 * Boots the game through the fixture, steps it frame by frame and checks where the map's avatar
 * stands, when it walks and how its ring fades. Expected places come from
 * FacebookPlayer::AvatarPosition, so the checks follow the map's own layout. Saved progress is
 * planted before Boot, so that the game starts with it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "services/FacebookPlayer.h"
#include "services/FacebookPlayerRingEffect.h"
#include "services/ServicesFixture.h"
#include "stages/StageManager.h"
#include "ui/views/UIManager.h"

namespace {

class PlayerAvatarTest : public ServicesFixture {
 protected:
  FacebookPlayer* Player() { return FacebookPlayer::GetInstance(); }
  platform::Vec3 At() { return Player()->playerObj->localPosition(); }
};

TEST_F(PlayerAvatarTest, BeforeAnyStageIsPassedItWaitsAtTheFirstNotAtTheMapsOrigin) {
  services_.clear();
  Boot();
  Run(2);
  EXPECT_EQ(At(), FacebookPlayer::AvatarPosition(1));
  EXPECT_NE(FacebookPlayer::AvatarPosition(1), FacebookPlayer::AvatarPosition(0));
}

TEST_F(PlayerAvatarTest, ShowingTheMapWalksItToTheNextStageAndOnlyForward) {
  services_.clear();
  PlantProgress(6, 2000);
  Boot();
  Run(2);
  EXPECT_EQ(At(), FacebookPlayer::AvatarPosition(6));
  UIManager::GetInstance()->ShowView(UIManager::VIEW_MAIN);
  Run(300);
  EXPECT_EQ(At(), FacebookPlayer::AvatarPosition(7));
  EXPECT_FALSE(StageManager::StageLocked(7));
  EXPECT_TRUE(Player()->ringSprite->gameObject()->activeSelf())
      << "the ring is back after the walk";

  Player()->GotoStage(3);
  Run(200);
  EXPECT_EQ(At(), FacebookPlayer::AvatarPosition(7)) << "no walk back";
  // Past the last position the avatar stops at 300: 450 ends there after a walk, and 301 does so
  // at once, with no frame run for it.
  Player()->GotoStage(450);
  Run(200);
  EXPECT_EQ(At(), FacebookPlayer::AvatarPosition(300));
  Player()->SetToStagePosIm(301);
  EXPECT_EQ(At(), FacebookPlayer::AvatarPosition(300));
}

TEST_F(PlayerAvatarTest, TheRingFadesFastThenSlowlyAndStartsOverAtItsOwnSize) {
  services_.clear();
  Boot();
  Run(1);  // started and stepped once
  auto* ring = Player()->ringSprite->gameObject()->GetComponent<FacebookPlayerRingEffect>();
  ASSERT_NE(ring, nullptr);
  // A cycle starts at alpha 1 and scale 1, as the restart below shows, so the first step took 0.15
  // of alpha and added 0.015 of scale.
  EXPECT_FLOAT_EQ(ring->sprite->alpha(), 0.85f);
  EXPECT_NEAR(ring->gameObject()->localScale().x, 1.015f, 1e-6);
  float lowest = 1.0f;
  bool restarted = false;
  // The restart is the first frame on which alpha rises; the bound of 200 ends the search if none
  // comes.
  for (int i = 0; i < 200 && !restarted; ++i) {
    const float before = ring->sprite->alpha();
    Run(1);
    lowest = std::min(lowest, ring->sprite->alpha());
    restarted = ring->sprite->alpha() > before;
  }
  ASSERT_TRUE(restarted);
  EXPECT_FLOAT_EQ(ring->sprite->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ring->gameObject()->localScale().x, 1.0f);
  EXPECT_GT(lowest, 0.05f);
}

}  // namespace

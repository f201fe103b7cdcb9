#include <string>
#include <vector>

#include "board/MovesFixture.h"
#include "platform/scene/GameObject.h"

namespace {

class DestroyTest : public MovesFixture {
 protected:
  void SetUp() override {
    MovesFixture::SetUp();
    OpenPlain();
  }
};

TEST_F(DestroyTest, SecondRequestOnlyLengthensTheDelay) {
  struct Case {
    int first, second, kept;
  };
  for (const Case c : {Case{5, 2, 5}, Case{2, 5, 5}}) {
    GameCube* p = board_->CubeAt(3, c.first);
    ASSERT_NE(p, nullptr);
    const std::size_t glows = static_cast<std::size_t>(board_->GamePanel()->childCount());
    p->DestroyMe(c.first);
    p->DestroyMe(c.second);
    EXPECT_TRUE(p->_pendingDestroy);
    EXPECT_EQ(p->_delayFrames, c.kept);
    // One start effect only.
    EXPECT_EQ(static_cast<std::size_t>(board_->GamePanel()->childCount()), glows + 1);
  }
}

TEST_F(DestroyTest, DeathComesAfterDelayPlusFourteenStepsAndFreesTheCell) {
  GameCube* p = board_->CubeAt(4, 2);
  platform::Ref<GameCube> ref(p);
  const int before = Score();
  p->_fruitScore = 170;
  p->DestroyMe(3);
  Step(17);
  EXPECT_TRUE(p->_pendingDestroy);
  EXPECT_EQ(Score(), before);
  Step(1);
  EXPECT_EQ(Score(), before + 170);
  Step(1);
  EXPECT_FALSE(ref);
  for (const auto& c : board_->allCubes) EXPECT_NE(c.get(), p);
  // The cell is gilded and the column above has moved down into it.
  EXPECT_TRUE(StageManager::GetInstance()->BackgroundBlockGold(4, 2));
  EXPECT_NE(board_->GetCubeWithTarget(4, 2), nullptr);
}

TEST_F(DestroyTest, ObstaclesAbsorbTheHit) {
  StageManager* stages = StageManager::GetInstance();
  // A chain of grade 3 takes three hits, a fourth destroys the piece.
  GameCube* chained = board_->CubeAt(3, 4);
  chained->SetChained(GameCube::CHAIN_3);
  const std::vector<int> codes = {4, 3, 0};
  for (int code : codes) {
    chained->DestroyMe(0);
    EXPECT_FALSE(chained->_pendingDestroy);
    EXPECT_EQ(stages->GetBackgroundBlockType(3, 4), code);
  }
  EXPECT_EQ(chained->chainType, GameCube::CHAIN_NONE);
  chained->DestroyMe(0);
  EXPECT_TRUE(chained->_pendingDestroy);

  // A chain lock, a case and a white mine ignore every request.
  GameCube* lock = board_->CubeAt(5, 4);
  lock->SetChained(GameCube::CHAIN_4);
  lock->DestroyMe(0);
  EXPECT_FALSE(lock->_pendingDestroy);
  EXPECT_EQ(lock->chainType, GameCube::CHAIN_4);
  GameCube* mine = board_->CubeAt(5, 6);
  mine->SetWhiteMine(80);
  mine->DestroyMe(0);
  EXPECT_FALSE(mine->_pendingDestroy);

  // Ice breaks; a golden cell stays golden.
  GameCube* iced = board_->CubeAt(6, 2);
  iced->SetIce(GameCube::ICE_1);
  stages->SetBackgroundGold(6, 2);
  iced->DestroyMe(0);
  EXPECT_EQ(iced->iceType, GameCube::ICE_NONE);
  EXPECT_FALSE(iced->_pendingDestroy);
  EXPECT_TRUE(stages->BackgroundBlockGold(6, 2));
  EXPECT_TRUE(board_->_iceDestroyed);

  // A fresh power piece waits for the engine's next per-move reset.
  GameCube* power = board_->CubeAt(6, 5);
  power->_powerBomb = true;
  power->powerFruitsLiveOneStepFlag = false;
  power->DestroyMe(0);
  EXPECT_FALSE(power->_pendingDestroy);
  power->powerFruitsLiveOneStepFlag = true;
  power->DestroyMe(0);
  EXPECT_TRUE(power->_pendingDestroy);
}

TEST_F(DestroyTest, ImmediateDeathReportsOnceAndKeysRefuse) {
  GameCube* key = board_->CubeAt(2, 5);
  key->SetCubeType(62, false);
  EXPECT_FALSE(key->DestoryMeNoDelay());
  GameCube* p = board_->CubeAt(2, 6);
  const int before = Score();
  p->_fruitScore = 150;
  EXPECT_TRUE(p->DestoryMeNoDelay());
  // A second report of the same death is not scored again.
  board_->NotifyCubeDestroyedEx1(2, 6, p, 2, 6, false);
  EXPECT_EQ(Score(), before + 150);
}

}  // namespace

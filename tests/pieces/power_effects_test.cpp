/*
 * Runs the flying power effects one frame at a time and checks what they leave on the board.
 * Helpers build bolts, beams and lights from templates and set them up before the first step, and
 * the tests then call Step until the effect removes itself. Because effects and struck pieces can
 * vanish during a step, the tests hold them through platform::Ref, which turns false once the
 * object is gone. Loops that wait for this have a step limit, so an effect that never ends fails
 * an expectation instead of hanging the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/MovesFixture.h"
#include "pieces/CubePowerPieceScript.h"
#include "pieces/CubePowerScript.h"
#include "pieces/CubePowerSniff.h"
#include "pieces/FruitHerosCubePowerScript.h"
#include "pieces/PowerTemplates.h"
#include "pieces/SplashTimeBulletScript.h"
#include "pieces/SuperPowerScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"

namespace {

class PowerEffectsTest : public MovesFixture {
 protected:
  platform::Scene& scene() { return board_->_powerPanel->scene(); }

  platform::GameObject* Bolt(platform::Vec3 at, int direction) {
    platform::GameObject* bolt =
        platform::Instantiate(PowerTemplates::PowerPiece(scene()), board_->_powerPanel.get());
    bolt->SetName("powerTag");
    bolt->SetLocalPosition(at);
    bolt->GetComponent<CubePowerPieceScript>()->direction = direction;
    return bolt;
  }

  // x is the row and y the column. The cell must hold a piece, since its object is handed to the
  // script as the target. The beam itself starts from cell (0, 1).
  platform::GameObject* Beam(int x, int y, int powerFlag) {
    platform::GameObject* beam =
        platform::Instantiate(PowerTemplates::SuperPower(scene()), board_->GamePanel());
    beam->SetName("SuperPower");
    beam->SetLocalPosition(board_->GetCubePosition(0, 1));
    auto* script = beam->GetComponent<SuperPowerScript>();
    script->TargetPos(board_->GetCubePosition(x, y));
    script->PowerFlag(powerFlag);
    script->CubeObj(board_->CubeAt(x, y)->gameObject());
    return beam;
  }

  // A power light sent off from the cell, as a power piece sends it.
  platform::Ref<platform::GameObject> Light(int kind) {
    // FlyToRandomFruit runs in the frame the light is made, before any step, and raises
    // flyingCubePowerCount at once.
    platform::GameObject* light =
        platform::Instantiate(PowerTemplates::PowerLight(scene()), board_->_powerPanel.get());
    light->SetLocalPosition(board_->GetCubePosition(2, 2));
    auto* script = light->GetComponent<CubePowerScript>();
    script->PowerType(kind);
    script->FlyToRandomFruit();
    return platform::Ref<platform::GameObject>(light);
  }
};

// A bolt strikes the cell under it by the quotient truncated toward zero:
// less than a tile beyond the left edge still strikes column 0.
TEST_F(PowerEffectsTest, BoltJustBeyondTheLeftEdgeStillStrikesColumnZero) {
  OpenDead();
  board_->ResetBackgroundBlockFlags();
  platform::Ref<GameCube> edge(board_->CubeAt(4, 0));
  platform::Ref<GameCube> next(board_->CubeAt(4, 1));
  // With 80-unit tiles, x gives -30 / 80 = -0.375, which truncates to column 0, where rounding
  // down would give -1. y gives 360 / 80 = 4.5, so row 4.
  Bolt({-30, 4.5f * 80, -0.5f}, CubePowerPieceScript::DIRECT_LFET);
  Step(1);
  EXPECT_TRUE(edge->IsDestroying());
  EXPECT_FALSE(next->IsDestroying());
}

TEST_F(PowerEffectsTest, BoltStrikesEveryCellAlongItsWayAndLeavesBeyondTheMargin) {
  OpenDead();
  board_->ResetBackgroundBlockFlags();
  // Refs, because a struck piece may be gone before the row is checked; an empty one counts as
  // struck below.
  std::vector<platform::Ref<GameCube>> row;
  for (int y = 0; y < 8; ++y) row.emplace_back(board_->CubeAt(3, y));
  platform::Ref<platform::GameObject> bolt(
      Bolt(board_->GetCubePosition(3, 0), CubePowerPieceScript::DIRECT_RIGHT));
  Step(1);
  // The head changes its picture every 4 frames.
  auto* head = bolt->FindChild("powerPiece1")->GetComponent<platform::Sprite>();
  // The picture is read after 4 and after 8 steps in total, counting the single step above.
  Step(3);
  EXPECT_EQ(head->spriteName, "powerPiece1");
  Step(4);
  EXPECT_EQ(head->spriteName, "powerPiece3");
  // These bring the total to 23 steps, by which time the bolt must have passed all eight columns.
  for (int i = 0; i < 15; ++i) Step(1);
  for (const auto& ref : row)
    EXPECT_TRUE(!ref || ref->IsDestroying() || ref->HaveDestroyedByPower());
  for (int i = 0; i < 40 && bolt; ++i) Step(1);
  EXPECT_FALSE(bolt);
}

struct BeamCase {
  const char* name;
  int powerFlag;
  bool row;
};

// Flags 1 to 3 turn the target into a power piece, and only 2 makes it a row piece. With 0, 4 and
// 5 the beam still flies and removes itself but leaves the target plain.
TEST_F(PowerEffectsTest, BeamGivesOnlyTheBombRowAndColumnKinds) {
  const BeamCase cases[] = {{"row", 2, true},    {"bomb", 1, false}, {"column", 3, false},
                            {"cross", 4, false}, {"all", 5, false},  {"none", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opens the board again for each case, so that a power given by the previous beam cannot show
    // up in this one.
    OpenDead();
    GameCube* target = board_->CubeAt(5, 5);
    platform::Ref<platform::GameObject> beam(Beam(5, 5, c.powerFlag));
    for (int i = 0; i < 40 && beam; ++i) Step(1);
    EXPECT_FALSE(beam);
    EXPECT_EQ(target->PowerDestroyRow(), c.row);
    EXPECT_EQ(target->IsPowerCube(), c.powerFlag >= 1 && c.powerFlag <= 3);
  }
}

TEST_F(PowerEffectsTest, BeamWhoseTargetIsGoneIsRemovedQuietly) {
  OpenDead();
  platform::Ref<platform::GameObject> beam(Beam(5, 5, 2));
  // The target goes only after the beam is made, because Beam() reads the piece in that cell.
  platform::DestroyImmediate(board_->CubeAt(5, 5)->gameObject());
  for (int i = 0; i < 40 && beam; ++i) Step(1);
  EXPECT_FALSE(beam);
}

TEST_F(PowerEffectsTest, PowerLightLandsOnAFruitAndMakesItAPowerPiece) {
  OpenDead();
  auto light = Light(GameCube::POWER_DESTROY_COLUM);
  EXPECT_EQ(board_->flyingCubePowerCount, 1);
  for (int i = 0; i < 200 && light; ++i) Step(1);
  EXPECT_FALSE(light);
  EXPECT_EQ(board_->flyingCubePowerCount, 0);
  int columPieces = 0;
  // The fruit is picked at random, so the whole board is counted; exactly one column piece shows
  // that the light gave its power once. Entries of allCubes can be empty, hence the test of ref
  // first.
  for (const auto& ref : board_->allCubes) columPieces += ref && ref->PowerDestroyColum() ? 1 : 0;
  EXPECT_EQ(columPieces, 1);
}

TEST_F(PowerEffectsTest, PowerLightOfKindZeroGivesNoPowerButStillReportsItsLanding) {
  OpenDead();
  auto light = Light(0);
  for (int i = 0; i < 200 && light; ++i) Step(1);
  EXPECT_FALSE(light);
  // Landing lowers the count even when there is no power to give.
  EXPECT_EQ(board_->flyingCubePowerCount, 0);
  EXPECT_FALSE(board_->HavePowerFruits());
}

TEST_F(PowerEffectsTest, PowerLightWithNoFruitToLandOnVanishesWithoutReport) {
  OpenDead();
  // With every fruit already a bomb, the light has no plain one to choose.
  for (const auto& ref : board_->allCubes)
    if (ref) ref->ChangeToPowerCube(GameCube::POWER_BOMB);
  auto light = Light(GameCube::POWER_DESTROY_ROW);
  for (int i = 0; i < 200 && light; ++i) Step(1);
  EXPECT_FALSE(light);
  // Only a landing takes the light off the count, so it still stands at 1 here. That is why the
  // loop above waits for the light itself and not for the count.
  EXPECT_EQ(board_->flyingCubePowerCount, 1);
}

TEST_F(PowerEffectsTest, PowerPieceSendsItsPowerAwayAsALight) {
  OpenDead();
  GameCube* piece = board_->CubeAt(4, 4);
  piece->ChangeToPowerCube(GameCube::POWER_DESTROY_ROW);
  piece->FruitPowerFlyToRandomFruit();
  // The piece gives up its power at once, before any step; the light carries the kind to another
  // fruit.
  EXPECT_FALSE(piece->IsPowerCube());
  EXPECT_EQ(board_->flyingCubePowerCount, 1);
  // The test has no handle on the light the piece made, so it waits for the count to drop.
  for (int i = 0; i < 200 && board_->flyingCubePowerCount > 0; ++i) Step(1);
  int rowPieces = 0;
  for (const auto& ref : board_->allCubes) rowPieces += ref && ref->PowerDestroyRow() ? 1 : 0;
  EXPECT_EQ(rowPieces, 1);
}

TEST_F(PowerEffectsTest, HeroLightStaysOnItsFruitWithADirection) {
  OpenDead();
  platform::GameObject* light = scene().CreateObject("heroLight", board_->_powerPanel.get());
  for (const char* name : {"powerLight1", "powerLight2", "powerLight3", "powerLight4"})
    scene().CreateObject(name, light)->AddComponent<platform::Sprite>()->spriteName = name;
  auto* hero = light->AddComponent<FruitHerosCubePowerScript>();
  light->SetLocalPosition(board_->GetCubePosition(2, 2));
  platform::Ref<platform::GameObject> kept(light);
  // The script gets one step before it is sent off, unlike the lights made by Light().
  Step(1);
  hero->FlyToRandomFruit();
  for (int i = 0; i < 200 && board_->flyingCubePowerCount > 0; ++i) Step(1);
  ASSERT_TRUE(kept);
  // On landing the light becomes a child of its fruit instead of removing itself, so its parent
  // leads to the piece, which also keeps it in _cubePowerObjEx.
  GameCube* fruit = kept->parent()->GetComponent<GameCube>();
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->_cubePowerObjEx.get(), kept.get());
  EXPECT_TRUE(fruit->_cubePowerDirection == GameCube::CUBE_POWER_DIRECTION_LR ||
              fruit->_cubePowerDirection == GameCube::CUBE_POWER_DIRECTION_UD);
}

TEST_F(PowerEffectsTest, PulseBreathesBetweenItsBounds) {
  OpenDead();
  platform::GameObject* o = scene().CreateObject("pulse", board_->_powerPanel.get());
  auto* sprite = o->AddComponent<platform::Sprite>();
  auto* sniff = o->AddComponent<CubePowerSniff>();
  // The extremes start far outside the range, so the first sample replaces them.
  float lo = 1e9f, hi = -1e9f, alphaLo = 1e9f, alphaHi = -1e9f;
  for (int i = 0; i < 700; ++i) {
    Step(1);
    lo = std::min(lo, sniff->_scaleAmt);
    hi = std::max(hi, sniff->_scaleAmt);
    alphaLo = std::min(alphaLo, sprite->color.a);
    alphaHi = std::max(alphaHi, sprite->color.a);
  }
  EXPECT_FLOAT_EQ(lo, 0.0f);
  EXPECT_FLOAT_EQ(hi, 40.0f);
  EXPECT_NEAR(alphaLo, 0.6f, 1e-4);
  // Alpha goes above 1 here; the colour keeps the value unclamped.
  EXPECT_NEAR(alphaHi, 1.6f, 1e-4);
}

TEST_F(PowerEffectsTest, SplashBulletOvershootsOnItsTwelfthStepThenBlasts) {
  OpenDead();
  platform::GameObject* bullet =
      platform::Instantiate(PowerTemplates::SplashTimeBullet(scene()), board_->_powerPanel.get());
  bullet->SetName("powerTag");
  const platform::Vec3 target = board_->GetCubePosition(3, 3);
  bullet->SetLocalPosition(target - platform::Vec3{0, 100, 0});
  bullet->GetComponent<SplashTimeBulletScript>()->SetTarget(3, 3);
  platform::Ref<platform::GameObject> ref(bullet);
  // Alive after 11 steps and gone after 12 fixes the exact step for a start 100 units away from
  // the target in y.
  Step(11);
  ASSERT_TRUE(ref);
  Step(1);
  EXPECT_FALSE(ref);
  int bolts = 0;
  for (int k = 0; k < board_->_powerPanel->childCount(); ++k)
    bolts += board_->_powerPanel->GetChild(k)->GetComponent<CubePowerPieceScript>() ? 1 : 0;
  EXPECT_EQ(bolts, 4);
}

// A strike on a piece born in the same frame, before its first step, is
// not lost when the piece starts.
TEST_F(PowerEffectsTest, DestructionAskedInThePiecesBirthFrameIsKept) {
  OpenDead();
  GameCube* born = board_->MakeBoardPiece();
  ASSERT_NE(born, nullptr);
  born->SetCubeType(2, false);
  born->SetGameCoordinate(4, 4);
  born->DestroyMe(0);
  ASSERT_TRUE(born->IsDestroying());
  platform::Ref<GameCube> ref(born);
  Step(1);
  // Shows that the piece really started during that step; otherwise the check below would prove
  // nothing about starting.
  ASSERT_TRUE(ref->started());
  EXPECT_TRUE(ref->IsDestroying());
}

}  // namespace

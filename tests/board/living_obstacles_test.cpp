#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "board/MovesFixture.h"
#include "pieces/GatherBullet.h"
#include "pieces/WhiteJewelsFlyingScript.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "stages/StageData.h"

namespace {

using platform::GameObject;

// The game's stage 2 (corner walls, five kinds), or a stage of the table of
// the living obstacles (tests/data/stages_living.txt), painted to a known
// layout.
class LivingTest : public MovesFixture {
 protected:
  // Stages of the living table.
  static constexpr int kEnemies = 2;
  static constexpr int kFlowers = 3;
  static constexpr int kBugsAndIce = 5;
  static constexpr int kRescue = 6;
  static constexpr int kPigs = 8;

  void SetUp() override {
    MovesFixture::SetUp();
    oldTable_ = StageData::TablePath();
  }
  void TearDown() override {
    MovesFixture::TearDown();
    StageData::SetTablePath(oldTable_);
    StageData::ResetInstance();
  }

  // A still board of the living table's stage, its pieces of kinds 1 to 7
  // painted without a line or a move; its obstacles stay as built.
  void OpenLiving(int stage, std::uint64_t seed = 1) {
    StageData::SetTablePath(std::filesystem::path(BRIMVALE_TEST_DATA_DIR) / "stages_living.txt");
    StageData::ResetInstance();
    OpenBuilt(stage, seed);
    ASSERT_TRUE(Settle());
    PaintKinds();
  }
  void PaintKinds() {
    for (int x = 0; x < board_->row; ++x)
      for (int y = 0; y < board_->colum; ++y)
        if (GameCube* c = board_->CubeAt(x, y); c != nullptr && c->_type >= 1 && c->_type <= 7)
          SetKind(x, y, DeadKind(x, y));
  }

  static StageManager* Stages() { return StageManager::GetInstance(); }
  int Code(int x, int y) const { return Stages()->GetBackgroundBlockType(x, y); }
  GameCube* At(int x, int y) const { return board_->CubeAt(x, y); }
  // Any piece type, obstacles included, as the board would hold it.
  void SetType(int x, int y, int type) {
    GameCube* c = At(x, y);
    ASSERT_NE(c, nullptr) << x << "," << y;
    c->SetCubeType(type, false);
    board_->NotifyCubeTypeChanged(x, y, type, c);
  }
  int Count(bool (GameCube::*is)() const) const {
    int n = 0;
    for (const auto& ref : board_->allCubes)
      if (const GameCube* c = ref.get(); c != nullptr && (c->*is)()) ++n;
    return n;
  }
  // A destruction beside the cell, as a dead neighbour reports it.
  void HitFromBeside(int x, int y) { board_->CheckDestroyTypeWall(x, y); }

  std::filesystem::path oldTable_;
};

// ---- enemies ----

// What lies under an enemy when it dies: only its own code goes.
struct Under {
  const char* name;
  void (StageManager::*set)(int, int);  // null: the enemy's code from the stage
  int after;
};

void PrintTo(const Under& u, std::ostream* os) { *os << u.name; }

class EnemyDeathTable : public LivingTest, public ::testing::WithParamInterface<Under> {};

TEST_P(EnemyDeathTable, AGradeThreeEnemyDiesAtItsThirdHit) {
  OpenLiving(kEnemies);
  // The enemy of grade 3 at (7, 1), on its own code 13; six enemies in all.
  const int x = 7, y = 1;
  GameCube* enemy = At(x, y);
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(enemy->_type, 13);
  ASSERT_EQ(Code(x, y), 13);
  ASSERT_EQ(board_->CubeEnemyNum(), 6);
  if (GetParam().set != nullptr) (Stages()->*GetParam().set)(x, y);
  const int before = Code(x, y);
  platform::Ref<GameCube> ref(enemy);

  // The first hit comes from a real death beside it.
  platform::Ref<GameCube> neighbour(At(x, y + 1));
  neighbour->DestroyMe(0);
  Step(16);
  ASSERT_FALSE(neighbour);
  EXPECT_EQ(enemy->_type, 14);
  EXPECT_EQ(board_->_data.Get(x, y), 14);
  EXPECT_TRUE(board_->CubeEnemy2(x, y));
  EXPECT_EQ(board_->CubeEnemyNum(), 6);
  HitFromBeside(x, y);
  EXPECT_EQ(enemy->_type, 15);
  EXPECT_TRUE(board_->CubeEnemy1(x, y));
  EXPECT_EQ(board_->CubeEnemyNum(), 6);
  EXPECT_EQ(Code(x, y), before) << "the code stays until the enemy dies";
  HitFromBeside(x, y);
  EXPECT_TRUE(enemy->_destroying) << "an enemy dies without delay";
  EXPECT_EQ(board_->CubeEnemyNum(), 5);
  EXPECT_FALSE(board_->CubeEnemy1(x, y));
  EXPECT_EQ(Code(x, y), GetParam().after);
  Step(1);
  EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(Cells, EnemyDeathTable,
                         ::testing::Values(Under{"ItsOwnCode", nullptr, 0},
                                           Under{"Mud", &StageManager::SetBackgroundMud, 10},
                                           Under{"Gold", &StageManager::SetBackgroundGold, 2},
                                           Under{"Chain", &StageManager::SetBackgroundChain1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingTest, EachDeathBesideAnObstacleHitsItOnce) {
  OpenLiving(kEnemies);
  // The grade-2 enemies stand at (5, 3) and (5, 4).
  GameCube* left = At(5, 3);
  GameCube* right = At(5, 4);
  ASSERT_EQ(left->_type, 14);
  ASSERT_EQ(right->_type, 14);
  platform::Ref<GameCube> leftRef(left);
  // One death at (6, 4) is beside the right enemy and a flower at (6, 5):
  // each is hit in its own cell.
  SetType(6, 5, 46);
  At(6, 4)->DestroyMe(0);
  Step(16);
  EXPECT_EQ(right->_type, 15);
  EXPECT_EQ(At(6, 5)->_type, 47);
  EXPECT_EQ(left->_type, 14);
  // Two deaths in one move beside the left enemy, at (5, 2) and (6, 3),
  // hit it twice: from grade 2 it dies.
  At(5, 2)->DestroyMe(0);
  At(6, 3)->DestroyMe(0);
  Step(16);
  EXPECT_FALSE(leftRef);
  EXPECT_EQ(board_->CubeEnemyNum(), 5);
}

// ---- the other neighbour hits ----

struct Hit {
  const char* name;
  int type;    // the piece beside the death
  bool ice;    // it carries spreading ice
  int after;   // its type after the hit; 0: gone or going
  bool stays;  // the piece object stays
};

void PrintTo(const Hit& h, std::ostream* os) { *os << h.name; }

class NeighbourHitTable : public LivingTest, public ::testing::WithParamInterface<Hit> {};

TEST_P(NeighbourHitTable, ADeathBesideThePieceActsOnIt) {
  OpenPlain();
  const Hit& h = GetParam();
  SetType(4, 4, h.type);
  GameCube* c = At(4, 4);
  if (h.ice) c->EnableSpreadIce(0);
  platform::Ref<GameCube> ref(c);
  board_->_bugDestroyed = false;
  HitFromBeside(4, 4);
  if (h.stays) {
    ASSERT_TRUE(ref);
    EXPECT_FALSE(c->_pendingDestroy);
    EXPECT_EQ(c->_type, h.after);
    EXPECT_FALSE(c->IsSpreadIce());
  } else {
    EXPECT_TRUE(!ref || c->_pendingDestroy || c->_destroying);
  }
  EXPECT_EQ(board_->_bugDestroyed, h.type == 26);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, NeighbourHitTable,
    ::testing::Values(Hit{"BugDies", 26, false, 0, false}, Hit{"PigIsCaught", 52, false, 0, false},
                      Hit{"IceBreaksAndThePieceStays", 3, true, 3, true},
                      Hit{"FlowerGrows", 46, false, 47, true},
                      Hit{"FlowerGrowsAgain", 47, false, 48, true},
                      Hit{"RipeFlowerIsGathered", 48, false, 0, false},
                      Hit{"MineGrows", 80, false, 81, true},
                      Hit{"MineGrowsAgain", 81, false, 82, true},
                      Hit{"FullMineThrowsItsJewelsAndStartsAgain", 82, false, 80, true},
                      Hit{"PlainFruitIsLeftAlone", 2, false, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingTest, ARipeFlowerIsGatheredOnce) {
  OpenLiving(kFlowers);
  ASSERT_EQ(Stages()->FlowerTarget(), 4);
  SetType(4, 4, 48);
  const int flowers = Stages()->FlowerNum();
  HitFromBeside(4, 4);
  HitFromBeside(4, 4);  // a second death beside it in the same frame
  Step(GatherBullet::FLY_FRAMES + 2);
  EXPECT_EQ(Stages()->FlowerNum(), flowers + 1);
  EXPECT_FALSE(Stages()->CheckVictory()) << "one of four";
}

TEST_F(LivingTest, ACaughtPigCountsAndARunawayPigDoesNot) {
  OpenLiving(kPigs);
  // The first wave came at the start; paint it away and set two pigs.
  PaintDead();
  SetType(0, 0, 52);
  SetType(8, 7, 52);
  platform::Ref<GameCube> caught(At(0, 0)), runaway(At(8, 7));
  HitFromBeside(0, 0);
  EXPECT_TRUE(caught->_pendingDestroy);
  board_->DestoryAllPigs();
  EXPECT_FALSE(caught->pigDestroyFlag) << "a caught pig does not run";
  EXPECT_TRUE(runaway->pigDestroyFlag);
  ASSERT_TRUE(Settle());
  Step(GatherBullet::FLY_FRAMES + 2);
  EXPECT_FALSE(caught);
  EXPECT_FALSE(runaway);
  EXPECT_EQ(Stages()->PigNum(), 1);
}

// ---- white mines and their jewels ----

class WhiteJewelsTest : public LivingTest {
 protected:
  std::vector<WhiteJewelsFlyingScript*> Flights() const {
    std::vector<WhiteJewelsFlyingScript*> out;
    GameObject* panel = board_->_gamePanel.get();
    for (int i = 0; i < panel->childCount(); ++i)
      if (auto* f = panel->GetChild(i)->GetComponent<WhiteJewelsFlyingScript>();
          f != nullptr && panel->GetChild(i)->IsAlive())
        out.push_back(f);
    return out;
  }
};

TEST_F(WhiteJewelsTest, AFullMineTurnsThreePiecesIntoWhiteJewels) {
  OpenPlain();
  SetType(4, 4, 82);
  HitFromBeside(4, 4);
  EXPECT_EQ(At(4, 4)->_type, 80);
  EXPECT_EQ(board_->_whiteJewelsFlying, 3);
  EXPECT_TRUE(board_->WhiteJewelsFlying());
  const std::vector<WhiteJewelsFlyingScript*> flights = Flights();
  ASSERT_EQ(flights.size(), 3u);
  std::vector<platform::Ref<GameCube>> targets;
  for (WhiteJewelsFlyingScript* f : flights) {
    ASSERT_TRUE(f->targetCube);
    EXPECT_LE(f->targetCube->_type, 5);
    EXPECT_EQ(f->gameObject()->name(), "whiteJewelBullet(Clone)");
    targets.push_back(f->targetCube);
  }
  // A press is refused while they fly.
  GameCube* pressed = At(2, 2);
  pressed->OnPress(true);
  EXPECT_FALSE(pressed->_press);
  Step(60);  // 0.8 seconds and a little
  EXPECT_EQ(board_->_whiteJewelsFlying, 0);
  EXPECT_TRUE(Flights().empty());
  for (const auto& t : targets) {
    ASSERT_TRUE(t);
    EXPECT_EQ(t->_type, 6);
    EXPECT_EQ(board_->_data.Get(t->_xCo, t->_yCo), 6);
  }
}

TEST_F(WhiteJewelsTest, OnlyTheLastJewelToLandLooksForLines) {
  OpenPlain();
  // A line of 6 that no check has seen yet.
  for (int y = 1; y <= 3; ++y) SetKind(1, y, 6);
  board_->NotifyWhiteJewelsAt(4, 4);
  const std::vector<WhiteJewelsFlyingScript*> flights = Flights();
  ASSERT_EQ(flights.size(), 3u);
  flights[0]->FLyTweenCompleteHandle();
  flights[1]->FLyTweenCompleteHandle();
  EXPECT_EQ(board_->_whiteJewelsFlying, 1);
  EXPECT_FALSE(At(1, 2)->_pendingDestroy) << "no line check while jewels still fly";
  flights[2]->FLyTweenCompleteHandle();
  EXPECT_EQ(board_->_whiteJewelsFlying, 0);
  EXPECT_TRUE(At(1, 2)->_pendingDestroy);
  flights[2]->FLyTweenCompleteHandle();  // a second call of a finished flight
  EXPECT_EQ(board_->_whiteJewelsFlying, 0);
}

TEST_F(WhiteJewelsTest, AMineWithNothingToTurnSendsNoJewels) {
  OpenPlain();
  // Only white jewels and obstacles: no draw and no list walk finds one.
  for (int x = 0; x < board_->row; ++x)
    for (int y = 0; y < board_->colum; ++y)
      if (At(x, y) != nullptr) SetType(x, y, y == 0 ? 26 : 6);
  int cx = 0, cy = 0;
  GameCube* target = At(1, 1);
  EXPECT_EQ(board_->GetARandomJewelForWhite(cx, cy, target), nullptr);
  EXPECT_EQ(target, nullptr);
  board_->NotifyWhiteJewelsAt(4, 4);
  EXPECT_EQ(board_->_whiteJewelsFlying, 0);
  EXPECT_TRUE(Flights().empty());
  // Rows of white jewels that no check looks at.
  for (const auto& ref : board_->allCubes) EXPECT_FALSE(ref->_pendingDestroy) << "no line check";
}

TEST_F(WhiteJewelsTest, AJewelWhosePieceWasDestroyedTurnsThePieceNowInTheCell) {
  OpenPlain();
  board_->NotifyWhiteJewelsAt(4, 4);
  std::vector<WhiteJewelsFlyingScript*> flights = Flights();
  ASSERT_FALSE(flights.empty());
  WhiteJewelsFlyingScript* flight = flights[0];
  const int x = flight->_xCo, y = flight->_yCo;
  platform::Ref<GameCube> aimed(flight->targetCube);
  aimed->DestroyMe(0);
  for (int i = 0; i < 60 && board_->WhiteJewelsFlying(); ++i) Step(1);
  ASSERT_FALSE(board_->WhiteJewelsFlying());
  EXPECT_FALSE(aimed);
  // The piece on its way into the cell when the jewel landed.
  GameCube* now = board_->GetCubeWithTarget(x, y);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->_type, 6);
}

// ---- spreading bugs ----

TEST_F(LivingTest, AtMostOneBugSpreadsPerCheckAndNoneAfterABugDied) {
  for (bool bugDied : {false, true}) {
    SCOPED_TRACE(bugDied ? "a bug died in the move" : "no bug died");
    OpenPlain();
    SetType(2, 2, 26);
    SetType(6, 5, 26);
    board_->_checkFruitsMovingFlag = true;
    board_->_bugDestroyed = bugDied;
    board_->CheckFruitsMoving();
    EXPECT_FALSE(board_->_checkFruitsMovingFlag) << "the check consumes its flag";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Count(&GameCube::IsBugCube), bugDied ? 2 : 3);
    board_->CheckFruitsMoving();  // not armed: nothing
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Count(&GameCube::IsBugCube), bugDied ? 2 : 3);
  }
}

TEST_F(LivingTest, ABugWithoutRoomLeavesTheSpreadToTheNext) {
  // Bugs at (0, 1) and (0, 2): the first has the corner wall, the other bug
  // and a flower around it; the second can only go right, to (0, 3).
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    OpenPlain(seed);
    SetType(0, 1, 26);
    SetType(0, 2, 26);
    SetType(1, 1, 46);
    SetType(1, 2, 46);
    board_->_checkFruitsMovingFlag = true;
    board_->CheckFruitsMoving();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Count(&GameCube::IsBugCube), 3);
    ASSERT_NE(At(0, 3), nullptr);
    EXPECT_TRUE(At(0, 3)->IsBugCube());
    EXPECT_EQ(board_->_data.Get(0, 3), 26);
    EXPECT_EQ(board_->cubesTypeReflection.Get(0, 3), 26);
  }
}

// An empty cell beside a bug whose other sides are taken.
struct Hole {
  const char* name;
  void (StageManager::*set)(int, int);
  int data;  // the type grid's value there
  bool bornThere;
};

void PrintTo(const Hole& h, std::ostream* os) { *os << h.name; }

class BugIntoEmptyCellTable : public LivingTest, public ::testing::WithParamInterface<Hole> {};

TEST_P(BugIntoEmptyCellTable, ABugIsBornOnlyInAPlainEmptyCell) {
  OpenPlain();
  // The bug at (0, 1) beside the empty cell (0, 2).
  SetType(0, 1, 26);
  Remove(0, 2);
  (Stages()->*GetParam().set)(0, 2);
  board_->_data.Set(0, 2, GetParam().data);
  const std::size_t pieces = board_->allCubes.size();
  EXPECT_EQ(board_->BugDuplicateToCube(0, 1, 0, 2), GetParam().bornThere);
  Step(40);
  EXPECT_EQ(board_->allCubes.size(), pieces + (GetParam().bornThere ? 1 : 0));
  if (GetParam().bornThere) {
    ASSERT_NE(At(0, 2), nullptr);
    EXPECT_TRUE(At(0, 2)->IsBugCube());
    EXPECT_EQ(board_->_data.Get(0, 2), 26);
  } else {
    EXPECT_EQ(At(0, 2), nullptr);
    // Nor does ice ever creep into an empty cell.
    At(0, 1)->SetCubeType(3, false);
    At(0, 1)->EnableSpreadIce(0);
    EXPECT_FALSE(board_->IceSPreadToCube(0, 1, 0, 2));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, BugIntoEmptyCellTable,
    ::testing::Values(
        Hole{"Plain", &StageManager::SetBackgroundBlank, 0, true},
        Hole{"Mushroom", &StageManager::SetBackgroundWall1, 0, false},
        Hole{"MushroomOnMud", &StageManager::SetBackgroundBlankMushroomMud1, 0, false},
        Hole{"MushroomOnDeepMud", &StageManager::SetBackgroundBlankMushroom2Mud3, 0, false},
        Hole{"TypeGridNotEmpty", &StageManager::SetBackgroundBlank, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingTest, ABugSpreadsOntoNoRefusedPiece) {
  OpenPlain();
  // Every neighbour of the bug is of a kind that neither bugs nor ice take.
  SetType(4, 4, 26);
  SetType(4, 3, 52);
  SetType(4, 5, 31);
  SetType(5, 4, 100);
  At(3, 4)->ChangeToPowerCube(GameCube::POWER_BOMB);
  EXPECT_FALSE(board_->BugDuplicateToCube(4, 4, 4, 3));
  EXPECT_FALSE(board_->BugDuplicateToCube(4, 4, 4, 5));
  EXPECT_FALSE(board_->BugDuplicateToCube(4, 4, 5, 4));
  EXPECT_FALSE(board_->BugDuplicateToCube(4, 4, 3, 4));
  // Off the view window, nothing either.
  EXPECT_FALSE(board_->BugDuplicateToCube(8, 4, 9, 4));
}

// ---- spreading ice ----

TEST_F(LivingTest, IceSpreadsOnTheSecondCountedCheck) {
  OpenPlain();
  At(4, 4)->EnableSpreadIce(0);
  board_->_checkIceSpreadCounter = 0;
  board_->_iceDestroyed = false;
  board_->CheckIceSpread();
  EXPECT_EQ(Count(&GameCube::IsSpreadIce), 1);
  EXPECT_EQ(board_->_checkIceSpreadCounter, 1);
  // A move that broke ice: no spread, and the count waits.
  board_->_iceDestroyed = true;
  board_->CheckIceSpread();
  EXPECT_EQ(Count(&GameCube::IsSpreadIce), 1);
  EXPECT_EQ(board_->_checkIceSpreadCounter, 1);
  board_->_iceDestroyed = false;
  board_->CheckIceSpread();
  EXPECT_EQ(Count(&GameCube::IsSpreadIce), 2) << "one piece iced, no more";
  EXPECT_GE(board_->_checkIceSpreadCounter, 0);
  EXPECT_LE(board_->_checkIceSpreadCounter, 1);
  int iced = 0;
  for (auto [x, y] : {std::pair{4, 3}, std::pair{4, 5}, std::pair{5, 4}, std::pair{3, 4}})
    iced += At(x, y)->IsSpreadIce() ? 1 : 0;
  EXPECT_EQ(iced, 1) << "a neighbour of the ice";
}

TEST_F(LivingTest, IceComesInFromTheSideOfItsSource) {
  OpenPlain();
  At(4, 4)->EnableSpreadIce(0);
  struct Side {
    int x, y;
    float fromX, fromY;
  };
  for (const Side s :
       {Side{3, 4, 0, 80}, Side{5, 4, 0, -80}, Side{4, 3, 80, 0}, Side{4, 5, -80, 0}}) {
    ASSERT_TRUE(board_->IceSPreadToCube(4, 4, s.x, s.y));
    const GameObject* ice = At(s.x, s.y)->gameObject()->FindChild("Chain");
    ASSERT_NE(ice, nullptr);
    EXPECT_FLOAT_EQ(ice->localPosition().x, s.fromX) << s.x << "," << s.y;
    EXPECT_FLOAT_EQ(ice->localPosition().y, s.fromY) << s.x << "," << s.y;
  }
  EXPECT_FALSE(board_->IceSPreadToCube(4, 4, 3, 4)) << "it is iced already";
}

TEST_F(LivingTest, BrokenIceLeavesOnlyItsOwnCodeBlank) {
  OpenLiving(kBugsAndIce);
  // Spreading ice on code 54 at (4, 1) and (4, 6); mud at (6, 2).
  ASSERT_EQ(Code(4, 1), 54);
  ASSERT_TRUE(At(4, 1)->IsSpreadIce());
  At(4, 1)->DestroyMe(0);
  EXPECT_FALSE(At(4, 1)->IsSpreadIce());
  EXPECT_EQ(Code(4, 1), 0);
  ASSERT_EQ(Code(6, 2), 10);
  ASSERT_TRUE(board_->IceSPreadToCube(6, 1, 6, 2));
  At(6, 2)->DestroyMe(0);
  EXPECT_EQ(Code(6, 2), 10) << "ice that crept onto mud leaves the mud";
}

// ---- the check between moves ----

TEST_F(LivingTest, OnlyAMoveThatMadeALineArmsTheCheck) {
  OpenPlain();
  // No line: the swap goes back and nothing is armed.
  Drag(2, 2, GameCube::TOUCH_DIRECTION_RIGHT);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(board_->_checkFruitsMovingFlag);
  EXPECT_FALSE(board_->_pendingCheckFruitsMoveFlag);
  // A line: armed, then pending from the rest on.
  Paint({"", "....66.6"});
  Drag(7, 7, GameCube::TOUCH_DIRECTION_LEFT);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(board_->_checkFruitsMovingFlag);
  ASSERT_TRUE(board_->_pendingCheckFruitsMoveFlag);
  // Held while pieces are destroyed; it goes on in steps of 30 frames.
  board_->destroyingCubesFlag = true;
  Step(45);
  EXPECT_TRUE(board_->_pendingCheckFruitsMoveFlag);
  board_->destroyingCubesFlag = false;
  Step(60);
  EXPECT_FALSE(board_->_pendingCheckFruitsMoveFlag);
  EXPECT_FALSE(board_->_checkFruitsMovingFlag) << "the check ran";
}

// ---- pigs ----

TEST_F(LivingTest, APigWaveIsThreeOrWhatIsLeftToCatch) {
  // The pig stage wants nine pigs.
  struct Wave {
    int caught, placed;
  };
  for (const Wave w : {Wave{0, 3}, Wave{6, 3}, Wave{7, 2}, Wave{8, 1}, Wave{9, 0}}) {
    SCOPED_TRACE("caught " + std::to_string(w.caught));
    OpenLiving(kPigs);
    ASSERT_EQ(Stages()->PigTarget(), 9);
    EXPECT_TRUE(board_->pigTrainied) << "the first wave came when the stage was ready";
    PaintDead();  // the first wave goes
    ASSERT_FALSE(board_->HavePigs());
    for (int i = 0; i < w.caught; ++i) Stages()->AddGatherType(52);
    board_->pigTrainied = false;
    board_->CheckPigDuplicate();
    EXPECT_TRUE(board_->pigTrainied);
    EXPECT_EQ(Count(&GameCube::IsPigCube), w.placed);
    EXPECT_EQ(board_->HavePigs(), w.placed > 0);
    // Pigs still on the board: no new wave.
    board_->CheckPigDuplicate();
    EXPECT_EQ(Count(&GameCube::IsPigCube), w.placed);
  }
}

TEST_F(LivingTest, APigRisesIntoItsCell) {
  OpenLiving(kPigs);
  PaintDead();
  board_->CheckPigDuplicate();
  for (const auto& ref : board_->allCubes) {
    const GameCube* c = ref.get();
    if (c == nullptr || !c->IsPigCube()) continue;
    EXPECT_TRUE(c->_moving);
    EXPECT_FLOAT_EQ(c->gameObject()->localPosition().y,
                    board_->GetCubePosition(c->_xCo, c->_yCo).y - 20);
    EXPECT_EQ(board_->cubesTypeReflection.Get(c->_xCo, c->_yCo), 52);
  }
  ASSERT_TRUE(Settle());
  for (const auto& ref : board_->allCubes) {
    const GameCube* c = ref.get();
    if (c == nullptr || !c->IsPigCube()) continue;
    EXPECT_EQ(board_->_data.Get(c->_xCo, c->_yCo), 52);
  }
}

TEST_F(LivingTest, APigThatIsNotCaughtRunsFifteenFramesIntoTheNextWait) {
  OpenLiving(kPigs);
  PaintDead();
  SetType(0, 1, 52);
  SetType(0, 6, 52);
  const int caught = Stages()->PigNum();
  // A line in row 7, far from both pigs.
  Paint({"", "....66.6"});
  Drag(7, 7, GameCube::TOUCH_DIRECTION_LEFT);
  int rest = 0;
  for (; rest < 300 && !board_->_pendingCheckFruitsMoveFlag; ++rest) Step(1);
  ASSERT_TRUE(board_->_pendingCheckFruitsMoveFlag);
  // The frame that set the wait counted nothing yet.
  const int index = board_->_pendingCheckFruitsFrameIndex;
  Step(14 - index);
  EXPECT_FALSE(At(0, 1)->pigDestroyFlag);
  Step(1);
  ASSERT_EQ(board_->_pendingCheckFruitsFrameIndex, 15);
  EXPECT_TRUE(At(0, 1)->pigDestroyFlag);
  EXPECT_TRUE(At(0, 6)->pigDestroyFlag);
  ASSERT_TRUE(Settle());
  Step(GatherBullet::FLY_FRAMES + 2);
  EXPECT_EQ(Stages()->PigNum(), caught) << "a runaway is never counted";
  // The check that follows brings a new wave.
  for (int i = 0; i < 120 && board_->_pendingCheckFruitsMoveFlag; ++i) Step(1);
  EXPECT_FALSE(board_->_pendingCheckFruitsMoveFlag);
  EXPECT_EQ(Count(&GameCube::IsPigCube), 3);
}

TEST_F(LivingTest, StageTwoFiftyOnesFirstPigsComeToTheirTutorialCells) {
  // Stage 251 of the game's own table gathers pigs; its first wave is fixed.
  OpenBuilt(251);
  ASSERT_TRUE(Settle(1800));
  ASSERT_EQ(UserManager::GetInstance()->Stage(), 251);
  // One window high: the first wave comes as the board becomes ready.
  ASSERT_EQ(board_->row, GameEngine::CURRENT_WINDOW_HEIGHT);
  EXPECT_TRUE(board_->pigTrainied);
  const std::pair<int, int> cells[] = {{1, 4}, {3, 1}, {4, 6}};
  for (auto [x, y] : cells) EXPECT_TRUE(At(x, y)->IsPigCube()) << x << "," << y;
  EXPECT_EQ(Count(&GameCube::IsPigCube), 3);
  // The next wave is drawn: not on those three cells again.
  for (auto [x, y] : cells) SetType(x, y, 1);
  board_->CheckPigDuplicate();
  EXPECT_EQ(Count(&GameCube::IsPigCube), 3);
  int fixed = 0;
  for (auto [x, y] : cells) fixed += At(x, y)->IsPigCube() ? 1 : 0;
  EXPECT_EQ(fixed, 0);
}

// ---- trapped fruits ----

TEST_F(LivingTest, TrappedFruitsWanderOnRescueStages) {
  OpenLiving(kRescue);
  GameCube* first = board_->_trappedFruit1.get();
  GameCube* second = board_->_trappedFruit2.get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const int x1 = first->_xCo, y1 = first->_yCo, x2 = second->_xCo, y2 = second->_yCo;
  board_->_checkFruitsMovingFlag = true;
  board_->CheckFruitsMoving();
  EXPECT_TRUE(board_->IsTrappedFruitsMoving());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(std::abs(first->_xCo - x1) + std::abs(first->_yCo - y1), 1);
  EXPECT_EQ(std::abs(second->_xCo - x2) + std::abs(second->_yCo - y2), 1);
  EXPECT_EQ(At(first->_xCo, first->_yCo), first);
  EXPECT_EQ(At(x1, y1)->_type, board_->_data.Get(x1, y1)) << "the partner took its cell";
  EXPECT_TRUE(first->Trapped());
}

TEST_F(LivingTest, ATrappedFruitStaysInMudOrAmongObstacles) {
  OpenLiving(kRescue);
  GameCube* fruit = board_->_trappedFruit1.get();
  ASSERT_NE(fruit, nullptr);
  const int x = fruit->_xCo, y = fruit->_yCo;
  // In mud it never moves, even with room all round.
  fruit->_trappedType = GameCube::TRAPPED_TYPE_IN_MUD;
  board_->MoveFruitsTo(fruit, x + 1, y);
  EXPECT_EQ(fruit->_xCo, x);
  EXPECT_FALSE(fruit->_moving);
  // Free again, but hemmed in by a bug, a flower, a pig and an enemy.
  fruit->_trappedType = GameCube::TRAPPED_TYPE_1;
  SetType(x + 1, y, 26);
  SetType(x - 1, y, 46);
  SetType(x, y + 1, 52);
  SetType(x, y - 1, 13);
  for (auto [nx, ny] :
       {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}})
    EXPECT_FALSE(board_->CheckFruitCanMoveTo(nx, ny)) << nx << "," << ny;
  board_->_trappedFruit2 = nullptr;
  board_->_checkFruitsMovingFlag = true;
  board_->CheckFruitsMoving();
  EXPECT_EQ(fruit->_xCo, x);
  EXPECT_EQ(fruit->_yCo, y);
  EXPECT_FALSE(fruit->_moving);
}

TEST_F(LivingTest, TwoTrappedFruitsMayChangePlaces) {
  OpenLiving(kRescue);
  GameCube* first = board_->_trappedFruit1.get();
  const int x = first->_xCo, y = first->_yCo;
  // The second trapped fruit stands next to the first.
  GameCube* second = At(x, y + 1);
  second->SetTrapped(GameCube::TRAPPED_TYPE_1, 6);
  board_->_trappedFruit2 = second;
  ASSERT_TRUE(board_->CheckFruitCanMoveTo(x, y + 1));
  board_->MoveFruitsTo(first, x, y + 1);
  EXPECT_TRUE(board_->IsTrappedFruitsMoving());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(At(x, y + 1), first);
  EXPECT_EQ(At(x, y), second);
  EXPECT_EQ(board_->cubesScriptReflection.At(x, y).get(), second);
  EXPECT_EQ(board_->cubesScriptReflection.At(x, y + 1).get(), first);
}

// A trapped fruit at the origin of its own line takes part in the move.
struct Origin {
  const char* name;
  int dx, dy;  // the two other pieces of the line, one and two steps away
};

void PrintTo(const Origin& o, std::ostream* os) { *os << o.name; }

class TrappedOriginTable : public LivingTest, public ::testing::WithParamInterface<Origin> {};

TEST_P(TrappedOriginTable, TheOriginOfALineIsMarkedToo) {
  OpenPlain();
  const int x = 4, y = 3;
  const Origin& o = GetParam();
  for (int k = 0; k <= 2; ++k) SetKind(x + k * o.dx, y + k * o.dy, 5);
  GameCube* fruit = At(x, y);
  fruit->SetTrapped(GameCube::TRAPPED_TYPE_1, 9);
  board_->_trappedFruit1 = fruit;
  board_->_trappedFruit1Type = 5;
  board_->ResetStoreTrappedTargetsEx();
  ASSERT_TRUE(board_->CheckDisappear(x, y));
  EXPECT_TRUE(board_->_trapped1FruitSelected);
  EXPECT_EQ(board_->GetRandomTrappedTarget(5), fruit);
  ASSERT_TRUE(Settle());
  Step(30);  // the credits still in the air
  EXPECT_EQ(fruit->_trappedCredit, 3) << "its own hit and a credit from each of the two others";
}

INSTANTIATE_TEST_SUITE_P(Lines, TrappedOriginTable,
                         ::testing::Values(Origin{"Column", 1, 0}, Origin{"Row", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingTest, AFruitIsFreedWhenItsCreditsReachItsTarget) {
  OpenPlain();
  GameCube* fruit = At(3, 3);
  fruit->SetTrapped(GameCube::TRAPPED_TYPE_1, 3);
  const platform::Label* label =
      fruit->gameObject()->FindChild("CubeTrappedFg")->GetComponent<platform::Label>();
  const int rescued = Stages()->RescueNum();
  std::vector<std::string> shown{label->text};
  for (int i = 0; i < 3; ++i) {
    fruit->TrappedCredit(fruit->TrappedCredit() + 1);
    shown.push_back(label->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", ""})) << "never 0 while trapped";
  EXPECT_FALSE(fruit->Trapped());
  EXPECT_TRUE(fruit->_pendingDestroy);
  EXPECT_EQ(Stages()->RescueNum(), rescued + 1);
  // A credit arriving after the release adds nothing and shows nothing.
  fruit->TrappedCredit(fruit->TrappedCredit() + 1);
  EXPECT_EQ(fruit->TrappedCredit(), 3);
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(Stages()->RescueNum(), rescued + 1);
  fruit->UpdateTrappedCredit();
  EXPECT_EQ(Stages()->RescueNum(), rescued + 1) << "the settling of credit counts only once";
}

TEST_F(LivingTest, SettlingTheCreditOfAFullFruitCountsItsRescueOnce) {
  OpenPlain();
  GameCube* fruit = At(3, 3);
  fruit->SetTrapped(GameCube::TRAPPED_TYPE_1, 2);
  fruit->_trappedCredit = 2;
  const int rescued = Stages()->RescueNum();
  fruit->UpdateTrappedCredit();
  EXPECT_FALSE(fruit->Trapped());
  EXPECT_EQ(fruit->_targetTrappedCredit, 0);
  fruit->UpdateTrappedCredit();
  EXPECT_EQ(Stages()->RescueNum(), rescued + 1);
  // Short of its target, the fruit stays trapped and keeps what is missing.
  GameCube* other = At(5, 5);
  other->SetTrapped(GameCube::TRAPPED_TYPE_1, 5);
  other->_trappedCredit = 2;
  other->UpdateTrappedCredit();
  EXPECT_TRUE(other->Trapped());
  EXPECT_EQ(other->_targetTrappedCredit, 3);
  EXPECT_EQ(Stages()->RescueNum(), rescued + 1);
}

TEST_F(LivingTest, AMatchOnARescueStageFreesTheFruitAndCountsOnce) {
  OpenLiving(kRescue);
  GameCube* fruit = board_->_trappedFruit2.get();  // wants six credits
  ASSERT_NE(fruit, nullptr);
  ASSERT_EQ(fruit->_targetTrappedCredit, 6);
  fruit->_trappedCredit = 3;
  const int x = fruit->_xCo, y = fruit->_yCo;
  const int kind = fruit->_type;
  board_->_trappedFruit2Type = kind;  // the board was repainted
  // A line of three with the fruit in it: its own hit and two credits.
  SetKind(x, y + 1, kind);
  SetKind(x, y + 2, kind);
  board_->ResetStoreTrappedTargetsEx();
  ASSERT_TRUE(board_->CheckDisappear(x, y + 2));
  for (int i = 0; i < 600 && Stages()->RescueNum() == 0; ++i) Step(1);
  EXPECT_EQ(Stages()->RescueNum(), 1);
  EXPECT_FALSE(fruit->Trapped());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Stages()->RescueNum(), 1);
  EXPECT_FALSE(board_->_trappedFruit2) << "the freed fruit was destroyed";
}

// ---- cell queries ----

TEST_F(LivingTest, CellQueriesOfTheLivingObstacles) {
  OpenPlain();
  SetType(1, 1, 13);
  SetType(1, 2, 14);
  SetType(1, 3, 15);
  SetType(2, 1, 62);
  SetType(2, 2, 46);
  SetType(2, 3, 80);
  SetType(2, 4, 100);
  EXPECT_TRUE(board_->CubeEnemy3(1, 1));
  EXPECT_TRUE(board_->CubeEnemy2(1, 2));
  EXPECT_TRUE(board_->CubeEnemy1(1, 3));
  EXPECT_FALSE(board_->CubeEnemy1(1, 1));
  EXPECT_FALSE(board_->CubeEnemy3(-1, 1));
  EXPECT_FALSE(board_->CubeEnemy3(1, board_->colum));
  EXPECT_TRUE(board_->IsCubeKey(2, 1));
  EXPECT_FALSE(board_->IsCubeKey(2, 2));
  EXPECT_TRUE(board_->IsCubeFlower(2, 2));
  EXPECT_TRUE(board_->IsCubeFlower(2, 3)) << "a white mine counts with the flowers";
  EXPECT_FALSE(board_->IsCubeFlower(2, 1));
  EXPECT_TRUE(board_->IsDiamondCube(2, 4));
  EXPECT_TRUE(board_->ISStatic(2, 4));
  At(2, 4)->_moving = true;
  EXPECT_FALSE(board_->IsDiamondCube(2, 4)) << "still on its way into the cell";
  EXPECT_FALSE(board_->ISStatic(2, 4));
  Remove(3, 3);
  EXPECT_FALSE(board_->ISStatic(3, 3));
  EXPECT_FALSE(board_->IsCubeFlower(3, 3));
}

// ---- covering, hiding and the prop buttons ----

TEST_F(LivingTest, CoveringThePiecesForTheTutorial) {
  OpenPlain();
  auto covered = [&](int x, int y) { return At(x, y)->Covered(); };
  // Pairs of cells; an odd last number and an empty cell uncover nothing.
  Remove(5, 5);
  board_->CoverCubesExceptPos({2, 3, 4, 4, 5, 5, 6});
  EXPECT_FALSE(covered(2, 3));
  EXPECT_FALSE(covered(4, 4));
  EXPECT_TRUE(covered(6, 0));
  EXPECT_TRUE(covered(1, 1));
  board_->UnCoverAllCubes();
  EXPECT_FALSE(covered(1, 1));
  SetKind(1, 1, 5);
  board_->CoverCubesExceptType(5);
  EXPECT_FALSE(covered(1, 1));
  EXPECT_TRUE(covered(1, 2));
  board_->CoverAllCubes();
  EXPECT_TRUE(covered(1, 1));
  // These two are named the other way round.
  board_->CoverCube(1, 1);
  EXPECT_FALSE(covered(1, 1));
  board_->UnCoverCube(1, 1);
  EXPECT_TRUE(covered(1, 1));
  // A covered piece takes no press.
  GameCube* c = At(1, 1);
  c->OnPress(true);
  EXPECT_FALSE(c->_press);
}

TEST_F(LivingTest, HiddenPiecesComeBackAtTheirFullSize) {
  OpenPlain();
  At(3, 3)->gameObject()->SetLocalScale({0.5f, 0.5f, 1});
  board_->HideAllJewels(true);
  for (const auto& ref : board_->allCubes) EXPECT_EQ(ref->gameObject()->localScale().x, 0);
  board_->HideAllJewels(false);
  for (const auto& ref : board_->allCubes) {
    EXPECT_EQ(ref->gameObject()->localScale().x, 1);
    EXPECT_EQ(ref->gameObject()->localScale().z, 1);
  }
}

TEST_F(LivingTest, PropButtonsAreShownAndTinted) {
  OpenPlain();
  platform::Scene& scene = engine_->scene();
  GameObject* bomb = scene.CreateObject("BombButton");
  GameObject* brush = scene.CreateObject("BrushButton");
  for (GameObject* b : {bomb, brush})
    for (const char* part : {"Background", "Foreground"})
      scene.CreateObject(part, b)->AddComponent<platform::Sprite>();
  board_->bombButton = bomb;
  board_->brushButton = brush;
  auto tint = [](GameObject* b, const char* part) {
    return b->FindChild(part)->GetComponent<platform::Sprite>()->color.r;
  };
  board_->EnableButton(1, false);
  EXPECT_FALSE(bomb->activeSelf());
  EXPECT_FLOAT_EQ(tint(bomb, "Background"), 0.4f);
  EXPECT_FLOAT_EQ(tint(bomb, "Foreground"), 0.4f);
  EXPECT_TRUE(brush->activeSelf());
  board_->EnableButton(2, false);
  EXPECT_FALSE(brush->activeSelf());
  board_->EnableButton(1, true);
  EXPECT_TRUE(bomb->activeSelf());
  EXPECT_FLOAT_EQ(tint(bomb, "Foreground"), 1.0f);
  EXPECT_FLOAT_EQ(tint(brush, "Background"), 0.4f);
}

TEST_F(LivingTest, OnlyASideNeighbourOfThePressedPieceCanMove) {
  OpenPlain();
  EXPECT_FALSE(board_->CheckCanMove(4, 4)) << "nothing pressed";
  board_->NotifyClickCube(4, 4, At(4, 4));
  EXPECT_FALSE(board_->CheckCanMove(4, 4));
  EXPECT_TRUE(board_->CheckCanMove(5, 4));
  EXPECT_TRUE(board_->CheckCanMove(4, 3));
  EXPECT_FALSE(board_->CheckCanMove(5, 5)) << "diagonal";
  EXPECT_FALSE(board_->CheckCanMove(6, 4));
}

}  // namespace

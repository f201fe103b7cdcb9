/*
 * Plays the board's obstacles one by one: chains, locks, ice, eggs, mines, black holes, cases and
 * trapped fruits, then the deaths of pieces, the gather counts and the pictures. Most tests open a
 * board with no line or move on it, turn the piece at 3,3 into the obstacle, hit it and step the
 * engine until the result shows. The stages come from a table that the fixture writes to a
 * temporary file and removes afterwards. Piece, board data and stage manager each keep their own
 * record of a cell, so tests often check more than one of them.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/MovesFixture.h"
#include "pieces/BoardArt.h"
#include "pieces/GatherBullet.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "stages/StageData.h"
#include "ui/game/GameTopBannerView.h"

namespace {

using platform::GameObject;

// The game's stage 2 layout (corner walls, five kinds) under stage modes of
// our own: 2 scores toward a target never met, so no win interferes; 4
// gathers kinds 3, 2 and 1; 3 gathers pigs.
class OwnTableFixture : public MovesFixture {
 protected:
  void SetUp() override {
    MovesFixture::SetUp();
    oldTable_ = StageData::TablePath();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The name carries suite and test, so two tests running at the same time in separate processes
    // do not write over each other's table.
    table_ = std::filesystem::path(::testing::TempDir()) /
             (std::string("brimvale_obstacles_") + info->test_suite_name() + "_" + info->name() +
              ".txt");
    std::ofstream out(table_);
    auto stage = [&](int n, const char* settings, const char* extra) {
      out << "stage " << n << "\n";
      // Nine rows of eight cells, with a 1 at both ends of the first and the last row: the four
      // corner walls.
      for (int r = 0; r < 9; ++r)
        out << (r == 0 || r == 8 ? "1 0 0 0 0 0 0 1\n" : "0 0 0 0 0 0 0 0\n");
      out << "info " << settings << "\nextra " << extra << "\n\n";
    };
    stage(2, "1 -1 99000000 99000000 53 0 0 5", "0 0 0 0 0 0 0 0");
    stage(3, "3 -1 15000 15000 52 0 0 5", "9 0 0 0 0 0 0 0");
    stage(4, "3 -1 15000 15000 3 2 1 5", "9 9 9 0 0 0 0 0");
    // Closing flushes the text to disk before anything reads the table by its path.
    out.close();
    StageData::SetTablePath(table_);
    // The reset follows the change of path, so an instance built from the old table does not stay
    // in use.
    StageData::ResetInstance();
  }
  void TearDown() override {
    // The board goes first, while the table it was opened from is still in place; only then are
    // the old path and a fresh instance put back.
    MovesFixture::TearDown();
    StageData::SetTablePath(oldTable_);
    StageData::ResetInstance();
    std::error_code ec;
    // The form with an error code does not throw, so a file already gone cannot break the
    // teardown.
    std::filesystem::remove(table_, ec);
  }

  // A still board of the stage without a line or a move.
  void OpenStageDead(int stage) {
    OpenBuilt(stage);
    ASSERT_TRUE(Settle());
    PaintDead();
  }

  std::filesystem::path oldTable_, table_;
};

class ObstacleTest : public OwnTableFixture {
 protected:
  static constexpr int kX = 3, kY = 3;

  void SetUp() override {
    // The base writes the table but opens no board. Tests that loop over cases call OpenDead
    // again, which makes earlier piece pointers stale, so they fetch the piece anew each time.
    OwnTableFixture::SetUp();
    OpenDead();
  }

  GameCube* Piece(int x = kX, int y = kY) { return board_->CubeAt(x, y); }
  // Each opened board has its own stage manager.
  static StageManager* Stages() { return StageManager::GetInstance(); }

  void SetType(int x, int y, int type) {
    GameCube* c = Piece(x, y);
    // The type is held twice, by the piece and by the board's data, and both must agree before a
    // line is looked for. Setting the piece alone would leave the board with the old type.
    c->SetCubeType(type, false);
    board_->NotifyCubeTypeChanged(x, y, type, c);
  }

  // The three ways a piece is hit.
  enum class Hit { Match, Power, LineThrough };

  // A line through the piece: its two row neighbours take its type.
  void HitWith(Hit hit, GameCube* c) {
    // The match and the power hit call the piece directly; the line goes through the board's own
    // search, so it also proves that the engine passes the hit on to the obstacle.
    switch (hit) {
      case Hit::Match:
        c->DestroyMe(0);
        break;
      case Hit::Power:
        c->haveDestroyedByPower = false;  // the engine's per-move reset
        c->DestroyMeByPower();
        break;
      case Hit::LineThrough:
        // The first coordinate is the row and the second the column, so these are the neighbours
        // to the left and right. They are painted again for every hit because the earlier line
        // destroyed them.
        SetType(c->_xCo, c->_yCo - 1, c->_type);
        SetType(c->_xCo, c->_yCo + 1, c->_type);
        ASSERT_TRUE(board_->CheckDisappear(c->_xCo, c->_yCo));
        break;
    }
  }

  static const char* Name(Hit hit) {
    return hit == Hit::Match ? "match" : hit == Hit::Power ? "power" : "line through";
  }

  static std::string Overlay(const GameCube* c) {
    // Chains, locks and ice share one child object named "Chain", so its sprite name tells which
    // overlay the piece wears. An empty string means no overlay.
    const GameObject* chain = c->gameObject()->FindChild("Chain");
    if (chain == nullptr) return "";
    return chain->GetComponent<platform::Sprite>()->spriteName;
  }
};

TEST_F(ObstacleTest, ChainsLoseOneGradeAtATime) {
  for (Hit hit : {Hit::Match, Hit::Power, Hit::LineThrough}) {
    SCOPED_TRACE(Name(hit));
    OpenDead();
    GameCube* c = Piece();
    // The reference turns empty when the piece is destroyed, so it can be tested after a hit where
    // the bare pointer could not.
    platform::Ref<GameCube> ref(c);
    c->EnableChain3();
    EXPECT_EQ(Overlay(c), "Chain3");
    const platform::Vec3 set = c->origRotation;
    // Three links turn; the two links left stand as the three first stood.
    Step(30);
    EXPECT_NE(c->chainSprite->gameObject()->localEulerAngles().z, set.z);

    struct Grade {
      int chain;
      const char* picture;
      int code;
    };
    // Each row is the state after one hit: from three links to 2 with cell code 4, then 1 with
    // code 3, then none with code 0. The piece itself survives all three hits.
    for (const Grade g : {Grade{2, "Chain2", 4}, Grade{1, "Chain1", 3}, Grade{0, "", 0}}) {
      HitWith(hit, c);
      ASSERT_TRUE(ref);
      EXPECT_EQ(c->chainType, g.chain);
      EXPECT_EQ(Overlay(c), g.picture);
      int chains = 0;  // one chain child, reused grade after grade
      for (int i = 0; i < c->gameObject()->childCount(); ++i)
        chains += c->gameObject()->GetChild(i)->name() == "Chain";
      EXPECT_EQ(chains, g.chain > 0 ? 1 : 0);
      EXPECT_EQ(Stages()->GetBackgroundBlockType(kX, kY), g.code);
      EXPECT_FALSE(c->_pendingDestroy);
      if (g.chain == 2) {
        // The angle is back at the one stored when the chain was put on, and another 30 frames do
        // not change it: the turning belongs to the third grade.
        EXPECT_EQ(c->chainSprite->gameObject()->localEulerAngles().z, set.z);
        Step(30);
        EXPECT_EQ(c->chainSprite->gameObject()->localEulerAngles().z, set.z);
      }
      // The board must be at rest before the next hit, since a line hit removes the two neighbours
      // and others move into their cells.
      ASSERT_TRUE(Settle());
    }
    // Free now: the next hit destroys it.
    HitWith(hit, c);
    EXPECT_TRUE(c->_pendingDestroy);
  }
}

// The line lies in row 2, columns 2 to 4, with its middle directly under the chained piece at 3,3.
// A chain gives way to a hit on its own piece, not to one next to it.
TEST_F(ObstacleTest, ALineBesideAChainLeavesIt) {
  GameCube* c = Piece();
  c->EnableChain2(false);
  const int below = kX - 1;
  SetType(below, kY - 1, 4);
  SetType(below, kY, 4);
  SetType(below, kY + 1, 4);
  ASSERT_TRUE(board_->CheckDisappear(below, kY));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(c->chainType, GameCube::CHAIN_2);
  EXPECT_EQ(Overlay(c), "Chain2");
}

TEST_F(ObstacleTest, OnlyAKeyOpensALock) {
  for (Hit hit : {Hit::Match, Hit::Power, Hit::LineThrough}) {
    SCOPED_TRACE(Name(hit));
    OpenDead();
    GameCube* c = Piece();
    c->EnableChainLock();
    HitWith(hit, c);
    EXPECT_TRUE(c->IsChainLock());
    EXPECT_TRUE(c->IsChained());
    EXPECT_EQ(Overlay(c), "ChainLock");
    EXPECT_FALSE(c->_pendingDestroy);
  }
  // The declared fifth grade holds nothing.
  GameCube* other = Piece(kX + 2, kY);
  // Set directly on the field, as only the answer of IsChained() for this value is of interest.
  other->chainType = GameCube::CHAIN_5;
  EXPECT_FALSE(other->IsChained());
}

TEST_F(ObstacleTest, IceSlidesInFromItsSideAndBreaksAtOneHit) {
  struct Side {
    int index;
    float x, y;
  };
  for (const Side s :
       {Side{0, 0, 0}, Side{1, 0, 80}, Side{2, 0, -80}, Side{3, 80, 0}, Side{4, -80, 0}}) {
    SCOPED_TRACE("side " + std::to_string(s.index));
    OpenDead();
    GameCube* c = Piece();
    c->EnableSpreadIce(s.index);
    EXPECT_TRUE(c->IsSpreadIce());
    EXPECT_EQ(Overlay(c), "ChainIce");
    const GameObject* ice = c->gameObject()->FindChild("Chain");
    EXPECT_FLOAT_EQ(ice->localPosition().x, s.x);
    EXPECT_FLOAT_EQ(ice->localPosition().y, s.y);
    Step(15);
    // Index 0 starts in place and has nothing to slide. On the other sides one coordinate is 0, so
    // the sum of both stands for the one that moves.
    if (s.index != 0) {
      EXPECT_NE(ice->localPosition().x + ice->localPosition().y, s.x + s.y);
    }
    // 31 frames in all, by which the ice lies exactly over the piece.
    Step(16);
    EXPECT_FLOAT_EQ(ice->localPosition().x, 0);
    EXPECT_FLOAT_EQ(ice->localPosition().y, 0);
  }

  // Ice that crept onto a cell leaves the cell's code as it was: gold, mud
  // and the deep-mud mushroom stay.
  struct Under {
    // A pointer to a member function, so that each row names the setter that puts its ground under
    // the piece.
    void (StageManager::*set)(int, int);
    int code;
  };
  for (Hit hit : {Hit::Match, Hit::Power, Hit::LineThrough}) {
    for (const Under under : {Under{&StageManager::SetBackgroundBlank, 0},
                              Under{&StageManager::SetBackgroundGold, 2},
                              Under{&StageManager::SetBackgroundMud1, 16},
                              Under{&StageManager::SetBackgroundBlankMushroom2Mud3, 45}}) {
      SCOPED_TRACE(std::string(Name(hit)) + " on code " + std::to_string(under.code));
      OpenDead();
      GameCube* c = Piece();
      platform::Ref<GameCube> ref(c);
      // The ice comes first and the ground second, so the code in the table is the one in force
      // when the hit lands.
      c->EnableSpreadIce(0);
      (Stages()->*under.set)(kX, kY);
      HitWith(hit, c);
      ASSERT_TRUE(ref);
      EXPECT_FALSE(c->IsSpreadIce());
      EXPECT_EQ(Overlay(c), "");
      EXPECT_FALSE(c->_pendingDestroy);
      EXPECT_TRUE(board_->_iceDestroyed);
      EXPECT_EQ(Stages()->GetBackgroundBlockType(kX, kY), under.code);
      ASSERT_TRUE(Settle());
      // With the ice gone a plain match is enough, whichever way the ice was broken.
      HitWith(Hit::Match, c);
      EXPECT_TRUE(c->_pendingDestroy);
    }
  }
}

TEST_F(ObstacleTest, EggsInALineFeedTheMarkedEggOneGrade) {
  for (int y = kY - 1; y <= kY + 1; ++y) SetType(kX, y, 31);
  platform::Ref<GameCube> left(Piece(kX, kY - 1)), right(Piece(kX, kY + 1));
  GameCube* marked = Piece();
  // The cell passed in is the middle of the three eggs, and its piece becomes the marked one that
  // stays and is fed.
  ASSERT_TRUE(board_->CheckDisappear(kX, kY));
  EXPECT_EQ(board_->_lastEggScript.get(), marked);
  EXPECT_TRUE(marked->_eggGrowFlag);
  EXPECT_FALSE(marked->_pendingDestroy);
  // The other two leave at once, each asking for a bullet to the marked one.
  EXPECT_EQ(CountLog("GameCube egg bullet from"), 2);
  EXPECT_EQ(CountLog("GameCube egg bullet from 3,2 to 3,3"), 1);
  EXPECT_EQ(CountLog("GameCube egg bullet from 3,4 to 3,3"), 1);
  Step(1);
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);

  // Of the two bullets only the first makes it grow.
  marked->EggGrow();
  // The first call uses up the mark, so the second finds none and the egg stops at 32 instead of
  // reaching 33.
  marked->EggGrow();
  EXPECT_EQ(marked->_type, 32);
  EXPECT_EQ(board_->_data.Get(kX, kY), 32);
  EXPECT_FALSE(marked->_eggGrowFlag);

  // An egg without the mark, or of the last grade, does not grow.
  GameCube* plain = Piece(kX + 3, kY);
  SetType(kX + 3, kY, 31);
  plain->EggGrow();
  EXPECT_EQ(plain->_type, 31);
  SetType(kX + 3, kY, 33);
  // Even with the mark set, 33 is the top grade and stays as it is.
  plain->_eggGrowFlag = true;
  plain->EggGrow();
  EXPECT_EQ(plain->_type, 33);

  // The second grade grows into the third and is gathered.
  const int eggs = Stages()->EggNum();
  platform::Ref<GameCube> grown(marked);
  marked->_eggGrowFlag = true;
  // Growing from 32 does not leave a 33 on the board: the piece is gone a step later and one egg
  // is on its way to the counter.
  marked->EggGrow();
  Step(1);
  EXPECT_FALSE(grown);
  Step(GatherBullet::FLY_FRAMES + 1);  // counted when it reaches its counter
  EXPECT_EQ(Stages()->EggNum(), eggs + 1);
}

TEST_F(ObstacleTest, AnEggWithNoEggToFeedDiesLikeAFruit) {
  SetType(kX, kY, 31);
  // The board's remembered egg must really be an egg. Here it points at a fruit, so the dying egg
  // finds nothing to feed, logs that and takes the ordinary delayed death.
  board_->_lastEggScript = Piece(kX + 2, kY);  // a fruit, not an egg
  Piece()->DestroyMe(0);
  EXPECT_EQ(CountLog("GameCube DestroyMe  egg cube but no target egg"), 1);
  EXPECT_TRUE(Piece()->_pendingDestroy);
}

TEST_F(ObstacleTest, WhiteMineClimbsItsGradesAndKeepsItsSparkles) {
  GameCube* c = Piece();
  c->EnableWhiteMine1();
  // Enabling twice must not add a second particle child.
  c->EnableWhiteMine1();
  const GameObject* sparkles = c->_mineParticle.get();
  ASSERT_NE(sparkles, nullptr);
  int made = 0;
  for (int i = 0; i < c->gameObject()->childCount(); ++i)
    made += c->gameObject()->GetChild(i)->name() == "MineParticle";
  EXPECT_EQ(made, 1);

  // A match leaves the mine at its grade; only the power hits below move it on.
  c->DestroyMe(0);
  EXPECT_EQ(c->_type, 80);
  EXPECT_FALSE(c->_pendingDestroy);
  // The grades run in a circle, 80 to 81 to 82 and back to 80. The flag is cleared before each
  // round because it blocks a second power hit in the same move.
  for (int next : {81, 82, 80}) {
    c->haveDestroyedByPower = false;
    c->DestroyMeByPower();
    EXPECT_EQ(c->_type, next);
    EXPECT_EQ(board_->_data.Get(kX, kY), next);
    // A second hit of the same move changes nothing.
    c->DestroyMeByPower();
    EXPECT_EQ(c->_type, next);
    EXPECT_EQ(c->_mineParticle.get(), sparkles);
  }
  // Three grades were climbed, but the jewels are made once, not at every step.
  EXPECT_EQ(CountLog("GameCube  white mine generate white jewels"), 1);
}

TEST_F(ObstacleTest, BlackHoleClosesAtItsSize) {
  for (int size = 1; size <= 3; ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    OpenDead();
    GameCube* c = Piece();
    c->EnableBlackHole(size);
    c->EnableBlackHole(size);
    int labels = 0;
    for (int i = 0; i < c->gameObject()->childCount(); ++i)
      labels += c->gameObject()->GetChild(i)->name() == "BlackHoleNum";
    EXPECT_EQ(labels, 1);
    EXPECT_TRUE(c->IsChained());
    EXPECT_EQ(c->_blackHoleNumLabel->text, std::to_string(size));
    // For size 3 the count runs 2, 1, 0. A jewel takes up room when it arrives, not when it sets
    // out: right after the start the size is still left + 1, and 20 frames later it is left.
    for (int left = size - 1; left >= 0; --left) {
      c->BlackHoleJewelMoveInStart(-board_->tileWidth, 0, 1);
      EXPECT_EQ(c->_blackHoleSize, left + 1);
      Step(20);
      EXPECT_EQ(c->_blackHoleSize, left);
      EXPECT_EQ(c->_blackHoleNumLabel->text, std::to_string(left));
      // Type 63 is a hole with room and 64 a closed one, so the type changes with the last jewel.
      EXPECT_EQ(c->_type, left > 0 ? 63 : 64);
    }
    EXPECT_FLOAT_EQ(c->_blackHoleNumLabel->alpha(), 0.0f);
    EXPECT_EQ(c->PictureName(), "blackHoleClose");
    EXPECT_FALSE(c->BlackHoleHasRoom());
    // Closed, it stays put and stays chained.
    EXPECT_TRUE(c->IsChained());
    c->DestroyMe(0);
    c->DestroyMeByPower();
    EXPECT_FALSE(c->_pendingDestroy);
    // The immediate death answers false, which tells the caller that the closed hole was not
    // destroyed.
    EXPECT_FALSE(c->DestoryMeNoDelay());
  }
}

TEST_F(ObstacleTest, CaseCounterCountsDownToFull) {
  GameCube* c = Piece();
  c->EnableCase(57, 3);
  // The second call finds the counter already there and must not hang another one on the piece.
  c->EnableCase(57, 3);
  int counters = 0;
  for (int i = 0; i < c->gameObject()->childCount(); ++i)
    counters += c->gameObject()->GetChild(i)->name() == "CaseNum";
  EXPECT_EQ(counters, 1);
  EXPECT_EQ(c->PictureName(), "caseWhiteJewel");
  EXPECT_EQ(c->_caseNumSprite->spriteName, "+3");
  // Of three jewels, the first two lower the shown number to +2 and +1. The third turns the type
  // from 57 to 60, swaps the picture and hides the counter by its alpha.
  for (const char* shown : {"+2", "+1"}) {
    c->CaseAddJewel();
    EXPECT_EQ(c->_caseNumSprite->spriteName, shown);
    EXPECT_FALSE(c->CaseFull());
  }
  c->CaseAddJewel();
  EXPECT_TRUE(c->CaseFull());
  EXPECT_EQ(c->_type, 60);
  EXPECT_EQ(c->PictureName(), "caseFull");
  EXPECT_FLOAT_EQ(c->_caseNumSprite->alpha(), 0.0f);
  EXPECT_TRUE(c->IsCase());
  c->DestroyMe(0);
  EXPECT_FALSE(c->_pendingDestroy);
}

// One power hit on a fresh board for every type. Some climb a grade (13, 14, 46, 47, 31), some die
// at once (15, 26, 48, 32), some ignore it (33, 52, 62, 100), and the plain fruit 2 starts the
// ordinary delayed death.
TEST_F(ObstacleTest, PowerHitsByType) {
  struct Case {
    int type;
    int after;  // -1: the piece dies at once
    bool pending;
  };
  const Case table[] = {{13, 14, false},   {14, 15, false}, {15, -1, false}, {26, -1, false},
                        {46, 47, false},   {47, 48, false}, {48, -1, false}, {31, 32, false},
                        {32, -1, false},   {33, 33, false}, {52, 52, false}, {62, 62, false},
                        {100, 100, false}, {2, 2, true}};
  for (const Case& t : table) {
    SCOPED_TRACE("type " + std::to_string(t.type));
    OpenDead();
    SetType(kX, kY, t.type);
    GameCube* c = Piece();
    platform::Ref<GameCube> ref(c);
    // Read after the board is opened, since each opened board has its own stage manager.
    const int flowers = Stages()->FlowerNum(), eggs = Stages()->EggNum();
    c->DestroyMeByPower();
    c->DestroyMeByPower();  // the same move's second hit is ignored
    if (t.after < 0) {
      // The dying piece is marked at once but removed in the next step, so it can still be read
      // here.
      EXPECT_TRUE(c->_destroying);
      Step(1);
      EXPECT_FALSE(ref);
    } else {
      EXPECT_EQ(c->_type, t.after);
      EXPECT_EQ(c->_pendingDestroy, t.pending);
    }
    Step(GatherBullet::FLY_FRAMES + 2);  // gathers count when they land
    // The comparison counts as 1 or 0: a dying 48 adds one flower, a dying 32 one egg, and every
    // other row must leave both counts alone.
    EXPECT_EQ(Stages()->FlowerNum(), flowers + (t.type == 48));
    EXPECT_EQ(Stages()->EggNum(), eggs + (t.type == 32));
  }
  // A chained egg neither grows nor loses its chain.
  OpenDead();
  SetType(kX, kY, 31);
  Piece()->EnableChain1();
  Piece()->DestroyMeByPower();
  EXPECT_EQ(Piece()->_type, 31);
  EXPECT_TRUE(Piece()->IsChained());
}

TEST_F(ObstacleTest, TrappedFruitGainsCreditUntilFreed) {
  struct Case {
    int target;
    bool freed;
    int credit;
    const char* left;
  };
  // A match gives one credit, a power six (five, then one more through the
  // match rule, unless the five already freed it).
  for (const Case t : {Case{10, false, 7, "3"}, Case{5, true, 6, ""}}) {
    SCOPED_TRACE("target " + std::to_string(t.target));
    OpenDead();
    GameCube* c = Piece();
    c->SetTrapped(GameCube::TRAPPED_TYPE_1, t.target);
    const GameObject* fg = c->gameObject()->FindChild("CubeTrappedFg");
    ASSERT_NE(fg, nullptr);
    const platform::Label* label = fg->GetComponent<platform::Label>();
    EXPECT_EQ(label->text, std::to_string(t.target));
    c->DestroyMe(0);
    EXPECT_EQ(c->_trappedCredit, 1);
    EXPECT_EQ(label->text, std::to_string(t.target - 1));
    EXPECT_FALSE(c->_pendingDestroy);
    // Read before the power hit, which frees the fruit only in the second case.
    const int rescued = Stages()->RescueNum();
    c->DestroyMeByPower();
    EXPECT_EQ(c->_trappedCredit, t.credit);
    // With target 10 the credit is 1 + 6 = 7 and 3 is left. With target 5 the five credits bring
    // it to 6, which already frees the fruit, so the extra one is not given and the label is
    // empty.
    EXPECT_EQ(label->text, t.left);
    EXPECT_EQ(c->Trapped(), !t.freed);
    EXPECT_EQ(c->_pendingDestroy, t.freed);
    EXPECT_EQ(Stages()->RescueNum(), rescued + (t.freed ? 1 : 0));
  }
}

// ---- deaths ----

class DeathTest : public ObstacleTest {
 protected:
  // Counts the burst effects now on the game panel, to be compared before and after a death.
  int Pops() const {
    int n = 0;
    const GameObject* panel = board_->GamePanel();
    for (int i = 0; i < panel->childCount(); ++i) n += panel->GetChild(i)->name() == "DestroyPop";
    return n;
  }
};

TEST_F(DeathTest, EachKindReportsToItsOwnEngineCall) {
  struct Case {
    int type;
    bool gilds;
    bool bug;
  };
  for (const Case t : {Case{2, true, false}, Case{15, false, false}, Case{13, false, false},
                       Case{52, false, false}, Case{26, false, true}}) {
    SCOPED_TRACE("type " + std::to_string(t.type));
    // A new board for every case, so gold left by kind 2 cannot pass for the result of the next
    // one.
    OpenDead();
    SetType(kX, kY, t.type);
    GameCube* c = Piece();
    platform::Ref<GameCube> ref(c);
    c->DestroyMe(0);
    // With no delay the death is reported in step 15 and the object is gone in step 16.
    Step(16);
    EXPECT_FALSE(ref);
    for (const auto& p : board_->allCubes) EXPECT_NE(p.get(), c);
    EXPECT_EQ(Stages()->BackgroundBlockGold(kX, kY), t.gilds);
    EXPECT_EQ(board_->_bugDestroyed, t.bug);
  }
}

TEST_F(DeathTest, KindThreeTurnsIntoACoin) {
  GameTopBannerView* banner = GameTopBannerView::GetInstance();
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->bannerObj);
  struct Case {
    int kind;
    int coins;
  };
  for (const Case t : {Case{3, 1}, Case{2, 0}}) {
    SCOPED_TRACE("kind " + std::to_string(t.kind));
    OpenDead();
    // Fetched again because opening a board may bring a new banner, and the pointer from before
    // would then be stale.
    banner = GameTopBannerView::GetInstance();
    SetType(kX, kY, t.kind);
    const int coins = UserManager::GetInstance()->Corns(), pops = Pops();
    Piece()->DestroyMe(0);
    Step(15);
    // The coin replaces the burst: kind 2 adds one pop, kind 3 adds 1 - 1 = 0.
    EXPECT_EQ(Pops(), pops + 1 - t.coins);
    EXPECT_EQ(banner->bannerObj->FindChild("CoinsBullet") != nullptr, t.coins > 0);
    // While the coin is still flying the player's total is unchanged. It is credited on arrival,
    // well within the next 100 steps.
    EXPECT_EQ(UserManager::GetInstance()->Corns(), coins);
    Step(100);
    EXPECT_EQ(UserManager::GetInstance()->Corns(), coins + t.coins);
    EXPECT_EQ(banner->bannerObj->FindChild("CoinsBullet"), nullptr);
  }
}

TEST_F(DeathTest, ADiamondLeavesTheDiamondCountHoweverItDies) {
  using Kill = std::function<void(GameCube*)>;
  const std::vector<std::pair<const char*, Kill>> ways = {
      {"destroy", [](GameCube* c) { c->DestroyMe(0); }},
      {"at once", [](GameCube* c) { c->DestoryMeNoDelay(); }},
      {"gathered", [](GameCube* c) { c->DiamondGather(); }},
  };
  for (const auto& [name, kill] : ways) {
    SCOPED_TRACE(name);
    OpenDead();
    SetType(kX, kY, 100);
    // Starting from 2 tells the outcomes apart: 1 is a single count, 0 would mean that the second
    // request was counted as well.
    board_->SetCurrentDiamondNum(2);
    GameCube* c = Piece();
    kill(c);
    kill(c);  // asked twice, counted once
    Step(16);
    EXPECT_EQ(board_->CurrentDiamondNum(), 1);
  }
}

// Gather stages: kinds in their slots, pigs.
class GatherStageTest : public ObstacleTest {
 protected:
  // Skips the dead board of the base class, as each test here opens its own gather stage.
  void SetUp() override { OwnTableFixture::SetUp(); }

  // The counts that one death of this type adds, read as it dies.
  std::vector<int> Gathered(int type) {
    // EXPECT and not ASSERT, because an ASSERT may only stand in a function returning void.
    EXPECT_TRUE(Settle());
    SetType(kX, kY, type);
    const std::vector<int> before = {Stages()->GetGatherNum(1), Stages()->GetGatherNum(2),
                                     Stages()->GetGatherNum(3), Stages()->PigNum()};
    Piece()->DestroyMe(0);
    // A death without delay is reported in step 15, and the count rises only when the bullet
    // lands, so its flight is added with two steps to spare.
    Step(15 + GatherBullet::FLY_FRAMES + 2);  // the death, then the flight to the counter
    return {Stages()->GetGatherNum(1) - before[0], Stages()->GetGatherNum(2) - before[1],
            Stages()->GetGatherNum(3) - before[2], Stages()->PigNum() - before[3]};
  }
};

TEST_F(GatherStageTest, GatheredKindsCountInTheirSlots) {
  OpenStageDead(4);
  // The slots follow the table's order 3, 2, 1, so slot 1 holds kind 3 and slot 3 holds kind 1.
  // The last check uses kind 4, which has no slot.
  ASSERT_EQ(Stages()->GetGatherType(1), 3);
  // Kind 3 turns into a coin and is still gathered.
  EXPECT_EQ(Gathered(3), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(Gathered(2), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(Gathered(1), (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(Gathered(4), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(GatherStageTest, ACaughtPigCountsAndARemovedOneDoesNot) {
  OpenStageDead(3);
  ASSERT_TRUE(StageManager::GetInstance()->IsGatherPig());
  // A caught pig is counted twice over, in the first slot and in the pig count.
  EXPECT_EQ(Gathered(52), (std::vector<int>{1, 0, 0, 1}));
  ASSERT_TRUE(Settle());
  SetType(kX, kY, 52);
  const int pigs = StageManager::GetInstance()->PigNum();
  Piece()->DestoryPig();
  Step(15);
  EXPECT_EQ(StageManager::GetInstance()->PigNum(), pigs);
  // Nothing but pigs is gathered in such a stage.
  EXPECT_EQ(Gathered(3), (std::vector<int>{0, 0, 0, 0}));
}

// ---- pictures ----

std::vector<bool> Mask(const std::string& name) {
  const platform::Pixmap p = platform::ProceduralArt::Render(name, 64, 64);
  std::vector<bool> mask;
  // The top byte of a pixel is taken as its cover; above 100 the pixel counts as painted.
  for (std::uint32_t px : p.pixels) mask.push_back((px >> 24) > 100);
  return mask;
}

int Differences(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  // Both masks must have the same length, since the loop runs over the first and indexes the
  // second. The callers compare pictures drawn at one size, 64 x 64 or 40 x 30.
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(ObstacleArtTest, GradesAndOverlaysAreToldApartAtAGlance) {
  // No board is opened in this test, so the pictures have to be registered here before they are
  // looked up or drawn.
  BoardArt::Register();
  const std::vector<std::string> overlays = {"Chain1", "Chain2", "Chain3", "ChainLock", "ChainIce"};
  for (const auto& n : overlays) EXPECT_TRUE(platform::ProceduralArt::IsRegistered(n)) << n;
  // Starting b at a + 1 takes each pair once and never compares a picture with itself: five
  // overlays make ten pairs, each differing in more than 150 of 4096 pixels.
  for (std::size_t a = 0; a < overlays.size(); ++a)
    for (std::size_t b = a + 1; b < overlays.size(); ++b)
      EXPECT_GT(Differences(Mask(overlays[a]), Mask(overlays[b])), 150)
          << overlays[a] << " and " << overlays[b];
  // The overlays leave the piece under them to be seen.
  const std::vector<bool> ice = Mask("ChainIce");
  // Row 32, column 32 of the 64 x 64 mask: the middle of the ice stays open.
  EXPECT_FALSE(ice[32 * 64 + 32]);

  // Counters of cases, drop pictures, coins, traps and effects.
  std::vector<std::string> others = {"CoinBullet",   "CoinLight",     "RockBreak", "IceBreak",
                                     "MineParticle", "CubeTrappedFg", "trappedMud"};
  for (int k = 1; k <= 7; ++k) others.push_back("Fruit" + std::to_string(k) + "Gather");
  for (const auto& n : others) EXPECT_TRUE(platform::ProceduralArt::IsRegistered(n)) << n;
  std::vector<std::vector<bool>> counters;
  for (int n = 1; n <= 9; ++n) {
    const std::string name = "+" + std::to_string(n);
    ASSERT_TRUE(platform::ProceduralArt::IsRegistered(name)) << name;
    float w = 0, h = 0;
    EXPECT_TRUE(platform::ProceduralArt::NaturalSize(name, &w, &h)) << name;
    EXPECT_GT(w, 0);
    const platform::Pixmap p = platform::ProceduralArt::Render(name, 40, 30);
    counters.push_back({});
    // The counters are told apart by the lowest byte, one colour channel, instead of by cover, so
    // what is compared is the drawing inside the picture and not its outline.
    for (std::uint32_t px : p.pixels) counters.back().push_back((px & 0xff) > 200);
  }
  for (std::size_t a = 0; a < counters.size(); ++a)
    for (std::size_t b = a + 1; b < counters.size(); ++b)
      EXPECT_GT(Differences(counters[a], counters[b]), 10) << "+" << a + 1 << " and +" << b + 1;
}

}  // namespace

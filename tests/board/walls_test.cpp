#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "board/MovesFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "stages/StageData.h"
#include "support/TempDir.h"

namespace {

// An 11-row stage whose odd rows hold one cell code of each kind at the odd
// columns, plain cells between them, mud of grade 3 at (2, 0) and a
// mushroom at (1, 1), below the window once it has slid to rows 2 to 10.
constexpr int kCellStage = 5;
constexpr const char* kTable = R"(stage 5
   0  0  0  0  0  0  0  0
   0  9  0  1  0 45  0 37
   0  0  0  0  0  0  0  0
   0  8  0 34  0 35  0 36
   0  0  0  0  0  0  0  0
   0 19  0 38  0 39  0 40
   0  0  0  0  0  0  0  0
   0 20  0 42  0 43  0 44
  18  0  0  0  0  0  0  0
   0  8  0  0  0  0  0  0
   0  0  0  0  0  0  0  0
info   1 -1 999999 999999 0 0 0 4
extra  0  0  0  0  0  0  0  0
)";

class WallsTest : public MovesFixture {
 protected:
  void SetUp() override {
    MovesFixture::SetUp();
    const auto path = dir_.path() / "stages.txt";
    std::ofstream(path) << kTable;
    StageData::SetTablePath(path);
    StageData::ResetInstance();
  }
  void TearDown() override {
    MovesFixture::TearDown();
    StageData::SetTablePath({});
    StageData::ResetInstance();
  }

  // The stage built, its window slid up to rows 2 to 10, every piece at rest
  // and painted so that nothing lines up; one move is left, in the top row,
  // so that no reshuffle comes.
  void OpenCells() {
    OpenBuilt(kCellStage);
    for (int i = 0; i < 3000 && !(board_->gameInitFinished && !board_->IsViewWindowMoving()); ++i)
      Step(1);
    ASSERT_EQ(board_->CurrentWindowStartRow(), 2);
    ASSERT_TRUE(Settle());
    PaintDead();
    Paint({"....66.6"});
    ASSERT_TRUE(board_->CheckIfCanSwitch());
  }

  int Code(int x, int y) const { return StageManager::GetInstance()->GetBackgroundBlockType(x, y); }
  platform::GameObject* Block(int x, int y) const {
    return board_->_backgroundBlock.At(x, y).get();
  }
  std::string Picture(int x, int y) const {
    const platform::GameObject* block = Block(x, y);
    const auto* s = block != nullptr ? block->GetComponent<platform::Sprite>() : nullptr;
    return s != nullptr ? s->spriteName : "";
  }
  bool Opaque(int x, int y) const {
    const platform::GameObject* block = Block(x, y);
    const auto* s = block != nullptr ? block->GetComponent<platform::Sprite>() : nullptr;
    return s != nullptr && block->alpha() == 1.0f && s->color.a == 1.0f;
  }
  bool Effect(const char* name) const { return board_->GamePanel()->FindChild(name) != nullptr; }

  // Kills the pieces at the cells at once and steps until their deaths.
  void KillTogether(std::initializer_list<std::pair<int, int>> cells) {
    std::vector<platform::Ref<GameCube>> dying;
    for (auto [x, y] : cells) {
      GameCube* c = board_->CubeAt(x, y);
      ASSERT_NE(c, nullptr) << x << "," << y;
      dying.emplace_back(c);
      c->DestroyMe(0);
    }
    for (int i = 0; i < 40; ++i) {
      bool alive = false;
      for (const auto& ref : dying) alive = alive || static_cast<bool>(ref);
      if (!alive) return;
      Step(1);
    }
    FAIL() << "the pieces did not die";
  }

  testing_support::TempDir dir_;
};

// One hit on one cell: what the cell becomes, what its block shows, which
// effect plays and whether the piece above comes down into it.
struct CellHit {
  const char* name;
  int x, y;
  bool power;  // a power hit, else a hit from a destroyed neighbour
  int before, after;
  const char* picture;  // the block after a change; "" when it is gone
  const char* effect;
  bool falls;
};

void PrintTo(const CellHit& h, std::ostream* os) { *os << h.name; }

class CellHitTable : public WallsTest, public ::testing::WithParamInterface<CellHit> {};

TEST_P(CellHitTable, HitChangesTheCell) {
  const CellHit& hit = GetParam();
  OpenCells();
  ASSERT_EQ(Code(hit.x, hit.y), hit.before);
  const std::string pictureBefore = Picture(hit.x, hit.y);
  GameCube* above = board_->CubeAt(hit.x + 1, hit.y);
  ASSERT_NE(above, nullptr);
  if (hit.power)
    board_->DestroyCubeByPower(hit.x, hit.y);
  else
    board_->CheckDestroyTypeWall(hit.x, hit.y);
  EXPECT_EQ(Code(hit.x, hit.y), hit.after);
  EXPECT_EQ(board_->backgroundBlockDestroyFlag.Get(hit.x, hit.y),
            hit.after != hit.before && hit.before != 9);
  for (const char* name : {"MushroomDowngradeEffect", "WallDestroyEffect"})
    EXPECT_EQ(Effect(name), std::string(hit.effect) == name) << name;
  EXPECT_EQ(above->_xCo, hit.falls ? hit.x : hit.x + 1);
  Step(1);  // removed blocks are gone at the end of the frame
  if (hit.after == hit.before) {
    EXPECT_EQ(Picture(hit.x, hit.y), pictureBefore);
  } else {
    EXPECT_EQ(Picture(hit.x, hit.y), hit.picture);
    if (*hit.picture != '\0') {
      EXPECT_TRUE(Opaque(hit.x, hit.y));
    }
  }
}

constexpr const char* kShroom = "MushroomDowngradeEffect";

INSTANTIATE_TEST_SUITE_P(
    Codes, CellHitTable,
    ::testing::Values(
        CellHit{"Grade3ByPower", 3, 1, true, 20, 19, "CubeMushroom1", kShroom, false},
        CellHit{"Grade3OnMudByNeighbour", 3, 3, false, 42, 38, "CubeMushroom1Mud", kShroom, false},
        CellHit{"Grade3OnMud2ByPower", 3, 5, true, 43, 39, "CubeMushroom1Mud1", kShroom, false},
        CellHit{"Grade3OnMud3ByNeighbour", 3, 7, false, 44, 40, "CubeMushroom1Mud2", kShroom,
                false},
        CellHit{"Grade2ByNeighbour", 5, 1, false, 19, 8, "CubeMushroom", kShroom, false},
        CellHit{"Grade2OnMudByPower", 5, 3, true, 38, 34, "CubeMushroomMud", kShroom, false},
        CellHit{"Grade2OnMud2ByNeighbour", 5, 5, false, 39, 35, "CubeMushroomMud1", kShroom, false},
        CellHit{"Grade2OnMud3ByPower", 5, 7, true, 40, 36, "CubeMushroomMud2", kShroom, false},
        CellHit{"Grade1ByPower", 7, 1, true, 8, 0, "", kShroom, true},
        CellHit{"Grade1ByNeighbour", 7, 1, false, 8, 0, "", kShroom, true},
        CellHit{"Grade1OnMudByPower", 7, 3, true, 34, 10, "FruitBgMud1", kShroom, true},
        CellHit{"Grade1OnMudByNeighbour", 7, 3, false, 34, 10, "FruitBgMud1", kShroom, true},
        CellHit{"Grade1OnMud2ByPower", 7, 5, true, 35, 16, "FruitBgMud2", kShroom, true},
        // The mud under the last grade stays, picture and all.
        CellHit{"Grade1OnMud3ByPowerKeepsTheMud", 7, 7, true, 36, 17, "FruitBgMud3", kShroom, true},
        CellHit{"Grade1OnMud3ByNeighbour", 7, 7, false, 36, 17, "FruitBgMud3", kShroom, true},
        CellHit{"Wall2ByNeighbourCracks", 9, 1, false, 9, 8, "cubeBackground7", "WallDestroyEffect",
                false},
        CellHit{"Wall2ByPower", 9, 1, true, 9, 9, "", "", false},
        CellHit{"WallByPower", 9, 3, true, 1, 1, "", "", false},
        CellHit{"WallByNeighbour", 9, 3, false, 1, 1, "", "", false},
        CellHit{"DeepMudGrade3ByPower", 9, 5, true, 45, 45, "", "", false},
        CellHit{"DeepMudGrade1ByNeighbour", 9, 7, false, 37, 37, "", "", false},
        CellHit{"BelowTheWindowByPower", 1, 1, true, 8, 8, "", "", false},
        CellHit{"BelowTheWindowByNeighbour", 1, 1, false, 8, 8, "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallsTest, TwoNeighboursInOneMoveTakeOneGradeAndTheNextMoveTheNext) {
  OpenCells();
  KillTogether({{3, 0}, {3, 2}});
  EXPECT_EQ(Code(3, 1), 19);
  EXPECT_EQ(Picture(3, 1), "CubeMushroom1");
  board_->CheckDestroyTypeWall(3, 1);  // a third hit in the same move
  EXPECT_EQ(Code(3, 1), 19);
  board_->ResetBackgroundBlockFlags();
  board_->CheckDestroyTypeWall(3, 1);
  EXPECT_EQ(Code(3, 1), 8);
  EXPECT_EQ(Picture(3, 1), "CubeMushroom");
}

TEST_F(WallsTest, StillBoardClearsTheMarksOfTheMove) {
  OpenCells();
  KillTogether({{3, 0}, {3, 2}});
  ASSERT_EQ(Code(3, 1), 19);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(board_->backgroundBlockDestroyFlag.Get(3, 1));
  ASSERT_EQ(Code(3, 1), 19);
  KillTogether({{4, 1}});
  EXPECT_EQ(Code(3, 1), 8);
}

TEST_F(WallsTest, Wall2HitTwiceInOneMoveCracksThenOpens) {
  OpenCells();
  GameCube* above = board_->CubeAt(10, 1);
  KillTogether({{9, 0}, {9, 2}});
  EXPECT_EQ(Code(9, 1), 0);
  EXPECT_EQ(above->_xCo, 9);  // the column falls into the opened cell
  Step(1);
  EXPECT_EQ(Block(9, 1), nullptr);
}

TEST_F(WallsTest, MudUnderDestroyedPiecesPeelsOneGradeAtATime) {
  OpenCells();
  struct Peel {
    int code;
    const char* picture;
  };
  for (const Peel& p :
       {Peel{17, "FruitBgMud3"}, Peel{16, "FruitBgMud2"}, Peel{10, "FruitBgMud1"}, Peel{0, ""}}) {
    KillTogether({{2, 0}});
    EXPECT_EQ(Code(2, 0), p.code);
    Step(1);
    EXPECT_EQ(Picture(2, 0), p.picture);
    ASSERT_TRUE(Settle());
    ASSERT_NE(board_->CubeAt(2, 0), nullptr);  // the next piece has come down
  }
  KillTogether({{2, 0}});
  EXPECT_EQ(Code(2, 0), 2);  // bare at last, the cell turns golden
}

TEST_F(WallsTest, PowerHitOnAPiecePendingDestructionDoesNothingMore) {
  OpenCells();
  GameCube* pending = board_->CubeAt(4, 4);
  pending->DestroyMe(5);
  board_->DestroyCubeByPower(4, 4);
  EXPECT_FALSE(pending->HaveDestroyedByPower());
  EXPECT_EQ(pending->_delayFrames, 5);

  GameCube* plain = board_->CubeAt(4, 6);
  board_->DestroyCubeByPower(4, 6);
  EXPECT_TRUE(plain->HaveDestroyedByPower());
  EXPECT_TRUE(plain->_pendingDestroy);
}

TEST_F(WallsTest, PowerHitsOnCellsOffTheWindowOrTheColumnsChangeNothing) {
  OpenCells();
  GameCube* below = board_->CubeAt(0, 3);
  for (auto [x, y] :
       {std::pair{0, 3}, std::pair{1, 1}, std::pair{4, -1}, std::pair{4, 8}, std::pair{11, 2}})
    board_->DestroyCubeByPower(x, y);
  EXPECT_FALSE(below->HaveDestroyedByPower());
  EXPECT_FALSE(below->_pendingDestroy);
  EXPECT_EQ(Code(1, 1), 8);
  EXPECT_FALSE(board_->HaveDestroyingCube());
}

TEST_F(WallsTest, EffectsFadeAndRemoveThemselves) {
  OpenCells();
  board_->CheckDestroyTypeWall(3, 1);
  board_->CheckDestroyTypeWall(9, 1);
  ASSERT_TRUE(Effect("MushroomDowngradeEffect"));
  ASSERT_TRUE(Effect("WallDestroyEffect"));
  // Centred on the cell: the mushroom's block hangs from its corner.
  const platform::Vec3 fx =
      board_->GamePanel()->FindChild("MushroomDowngradeEffect")->localPosition();
  EXPECT_FLOAT_EQ(fx.x, board_->tileWidth * 1.5f);
  EXPECT_FLOAT_EQ(fx.y, board_->tileHeight * 3.5f);
  Step(60);
  EXPECT_FALSE(Effect("MushroomDowngradeEffect"));
  EXPECT_FALSE(Effect("WallDestroyEffect"));
}

}  // namespace

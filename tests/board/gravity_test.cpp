#include <algorithm>
#include <string>
#include <vector>

#include "board/MovesFixture.h"
#include "platform/scene/GameObject.h"

namespace {

class GravityTest : public MovesFixture {
 protected:
  // The pieces now heading to cells of column y, by target row.
  std::vector<GameCube*> Column(int y) {
    std::vector<GameCube*> out(static_cast<std::size_t>(board_->row), nullptr);
    for (int x = 0; x < board_->row; ++x)
      out[static_cast<std::size_t>(x)] = board_->GetCubeWithTarget(x, y);
    return out;
  }
};

TEST_F(GravityTest, ThreeDeathsInAColumnDropItThreeRowsAndStackThreeBirths) {
  OpenPlain();
  const int y = 3;
  GameCube* survivor = board_->CubeAt(5, y);
  const std::size_t before = board_->allCubes.size();
  for (int x = 1; x <= 3; ++x) board_->CubeAt(x, y)->DestroyMe(0);
  for (int i = 0; i < 15; ++i) Step(1);  // the three report their deaths together
  EXPECT_EQ(survivor->_xCo, 2);
  EXPECT_EQ(board_->allCubes.size(), before);
  EXPECT_EQ(board_->fallingCubes.size(), 3u);
  // The births enter above the top edge, each a tile and 100 units above
  // the one below it.
  std::vector<float> heights;
  for (int x = 6; x <= 8; ++x) {
    GameCube* c = board_->GetCubeWithTarget(x, y);
    ASSERT_NE(c, nullptr) << x;
    heights.push_back(c->gameObject()->localPosition().y);
  }
  EXPECT_GT(heights[0], board_->tileHeight * static_cast<float>(board_->row));
  EXPECT_NEAR(heights[1] - heights[0], board_->tileHeight + 100, 25);
  EXPECT_NEAR(heights[2] - heights[1], board_->tileHeight + 100, 25);
  ASSERT_TRUE(Settle());
  for (int x = 0; x < board_->row; ++x) EXPECT_NE(board_->CubeAt(x, y), nullptr) << x;
}

TEST_F(GravityTest, ColumnToppedByAWallRefillsBelowIt) {
  OpenPlain();
  // Column 0 has walls at rows 0 and 8.
  ASSERT_TRUE(StageManager::GetInstance()->BackgroundBlockWall(8, 0));
  board_->CubeAt(3, 0)->DestroyMe(0);
  for (int i = 0; i < 15; ++i) Step(1);
  GameCube* born = board_->fallingCubes.empty() ? nullptr : board_->fallingCubes.back().get();
  ASSERT_NE(born, nullptr);
  EXPECT_EQ(born->_xCo, 7);
  EXPECT_EQ(born->_yCo, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(board_->CubeAt(8, 0), nullptr);
  for (int x = 1; x < 8; ++x) EXPECT_NE(board_->CubeAt(x, 0), nullptr) << x;
}

TEST_F(GravityTest, HoleUnderAMidColumnWallStaysEmpty) {
  OpenPlain();
  StageManager* stages = StageManager::GetInstance();
  // A wall across column 5 at row 4: the piece there goes, the cell walls up.
  Remove(4, 5);
  stages->SetBackgroundWall1(4, 5);
  ASSERT_TRUE(stages->BackgroundBlockWall(4, 5));
  GameCube* aboveWall = board_->CubeAt(6, 5);
  board_->CubeAt(2, 5)->DestroyMe(0);
  ASSERT_TRUE(Settle());
  // Row 3 fell to row 2; row 3 is a hole nobody fills; above the wall is untouched.
  EXPECT_EQ(board_->CubeAt(3, 5), nullptr);
  EXPECT_NE(board_->CubeAt(2, 5), nullptr);
  EXPECT_EQ(board_->CubeAt(6, 5), aboveWall);
}

// What a death leaves on the stage cell below it.
struct CellCase {
  const char* name;
  void (StageManager::*set)(int, int);
  int after;
};

class DeathCellTable : public GravityTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(DeathCellTable, MudLosesAGradeElseGold) {
  OpenPlain();
  StageManager* stages = StageManager::GetInstance();
  (stages->*GetParam().set)(3, 4);
  board_->CubeAt(3, 4)->DestroyMe(0);
  for (int i = 0; i < 15; ++i) Step(1);
  EXPECT_EQ(stages->GetBackgroundBlockType(3, 4), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cells, DeathCellTable,
                         ::testing::Values(CellCase{"MudThree", &StageManager::SetBackgroundMud3,
                                                    17},
                                           CellCase{"MudTwo", &StageManager::SetBackgroundMud2, 16},
                                           CellCase{"MudOne", &StageManager::SetBackgroundMud1, 10},
                                           CellCase{"Mud", &StageManager::SetBackgroundMud, 0},
                                           CellCase{"Plain", &StageManager::SetBackgroundBlank, 2},
                                           CellCase{"Gold", &StageManager::SetBackgroundGold, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GravityTest, PendingDeathHeadingToTheCellHoldsTheFall) {
  OpenPlain();
  GameCube* upper = board_->CubeAt(3, 2);
  board_->CubeAt(2, 2)->DestroyMe(0);
  upper->DestroyMe(5);
  GameCube* top = board_->CubeAt(4, 2);
  for (int i = 0; i < 15; ++i) Step(1);
  // The lower one died; the upper one, still pending, is heading down to its
  // cell and nothing fell past it.
  EXPECT_EQ(upper->_xCo, 2);
  EXPECT_EQ(top->_xCo, 3);
  ASSERT_TRUE(Settle());
  for (int x = 0; x < board_->row; ++x) EXPECT_NE(board_->CubeAt(x, 2), nullptr) << x;
}

TEST_F(GravityTest, FreedChainDropsOverTheEmptyRunAndRefillsIt) {
  OpenPlain();
  StageManager* stages = StageManager::GetInstance();
  GameCube* chained = board_->CubeAt(5, 3);
  chained->SetChained(GameCube::CHAIN_1);
  stages->SetBackgroundChain1(5, 3);
  for (int x = 2; x <= 4; ++x) Remove(x, 3);
  GameCube* above = board_->CubeAt(6, 3);
  chained->DestroyMe(0);
  EXPECT_EQ(chained->chainType, GameCube::CHAIN_NONE);
  EXPECT_EQ(stages->GetBackgroundBlockType(5, 3), 0);
  EXPECT_EQ(chained->_xCo, 2);
  EXPECT_EQ(above->_xCo, 3);
  EXPECT_EQ(board_->fallingCubes.size(), 3u);
  ASSERT_TRUE(Settle());
  for (int x = 0; x < board_->row; ++x) EXPECT_NE(board_->CubeAt(x, 3), nullptr) << x;
}

TEST_F(GravityTest, PieceOneStepAboveItsCellOverARestingPieceArrives) {
  OpenPlain();
  // Exactly one step of travel left, with the piece below at rest a tile
  // lower: it must snap home, not wait for room that never comes. The step
  // is a float: a speed whose step per frame is a whole number.
  board_->_cubeMoveSpeed = 960.0f;
  const float step = board_->GetCubeMoveSpeed();
  ASSERT_EQ(step, 16.0f);
  const int x = 4;
  GameCube* c = board_->CubeAt(x, 3);
  const platform::Vec3 home = board_->GetCubePosition(x, 3);
  c->gameObject()->SetLocalPosition({home.x, home.y + step, home.z});
  c->_moving = true;
  for (int i = 0; i < 5 && c->_moving; ++i) Step(1);
  EXPECT_FALSE(c->_moving);
  EXPECT_EQ(c->gameObject()->localPosition().y, home.y);
}

}  // namespace

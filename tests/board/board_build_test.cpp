#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/BoardFixture.h"
#include "platform/widgets/Sprite.h"
#include "stages/StageData.h"

namespace {

// Cells whose piece type the cell code decides, not the draw.
bool CodeDecidesType(int code, bool eggGather) {
  if (eggGather && (code == 3 || code == 4 || code == 5 || code == 61)) return false;
  return (code >= 13 && code <= 15) || (code >= 26 && code <= 30) || code == 46 || code == 62 ||
         (code >= 55 && code <= 59) || (code >= 71 && code <= 80);
}

class BoardBuildTest : public BoardFixture {
 protected:
  // Type at a cell for the line test, -1 when the cell holds no drawn fruit.
  int LineType(const std::vector<std::vector<int>>& codes, int x, int y) {
    if (!board_->OnBoard(x, y)) return -1;
    GameCube* cube = board_->CubeAt(x, y);
    if (cube == nullptr) return -1;
    if (CodeDecidesType(codes[x][y], StageManager::GetInstance()->IsGatherEgg())) return -1;
    const int t = cube->GetCubeType();
    return t == 31 ? 4 : t;
  }

  void CheckStage(int stage, std::uint64_t seed) {
    SCOPED_TRACE("stage " + std::to_string(stage) + " seed " + std::to_string(seed));
    Open(stage, seed);
    // The codes as defined, before the build blanks flowers and bugs.
    Step(1);
    const int rows = board_->row;
    ASSERT_GT(rows, 0);
    std::vector<std::vector<int>> codes(rows, std::vector<int>(board_->colum));
    for (int frame = 1; frame <= rows; ++frame) {
      if (frame > 1) Step(1);
      EXPECT_EQ(board_->InState(GameEngine::GAME_STATE_READY), frame == rows) << "frame " << frame;
    }
    ASSERT_TRUE(board_->InState(GameEngine::GAME_STATE_READY));
    Step(2);  // the last row's pieces start and come to rest

    // The definition's own codes, read from the table.
    StageData::Grid defined{};
    int mode = 0, moves = 0;
    StageData::GetInstance()->GetStageData(stage, defined, mode, moves);
    for (int x = 0; x < rows; ++x)
      for (int y = 0; y < board_->colum; ++y)
        codes[x][y] = defined[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];

    // No three of one drawn type in a row or column.
    for (int x = 0; x < rows; ++x) {
      for (int y = 0; y < board_->colum; ++y) {
        const int t = LineType(codes, x, y);
        if (t <= 0) continue;
        EXPECT_FALSE(t == LineType(codes, x, y + 1) && t == LineType(codes, x, y + 2))
            << "row line at " << x << "," << y;
        EXPECT_FALSE(t == LineType(codes, x + 1, y) && t == LineType(codes, x + 2, y))
            << "column line at " << x << "," << y;
      }
    }

    // Pieces fall into the cells that start without fruit; the grids, the
    // mirrors and the list agree once the board is still.
    for (int i = 0; i < 3000 && (board_->HaveMovingCubes() || board_->HaveDestroyingCube()); ++i)
      Step(1);
    // The grids, the mirrors and the list agree.
    int standing = 0;
    int diamonds = 0;
    for (int x = 0; x < rows; ++x)
      for (int y = 0; y < board_->colum; ++y)
        if (board_->HasCubeObject(x, y)) ++standing;
    EXPECT_EQ(standing, static_cast<int>(board_->allCubes.size()));
    for (const auto& ref : board_->allCubes) {
      GameCube* cube = ref.get();
      ASSERT_NE(cube, nullptr);
      const int x = cube->GetCOX(), y = cube->GetCOY();
      EXPECT_FALSE(cube->IsMoving()) << x << "," << y;
      EXPECT_EQ(board_->CubeAt(x, y), cube) << x << "," << y;
      EXPECT_EQ(board_->_data.Get(x, y), cube->GetCubeType()) << x << "," << y;
      EXPECT_EQ(board_->cubesTypeReflection.Get(x, y), cube->GetCubeType()) << x << "," << y;
      EXPECT_EQ(board_->cubesScriptReflection.At(x, y).get(), cube) << x << "," << y;
      if (cube->IsDiamondCube()) ++diamonds;
    }
    EXPECT_LE(diamonds, 2);
  }
};

// One seed per test, so that the runs of the whole table spread over cores.
class WholeTable : public BoardBuildTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(WholeTable, EveryStageBuildsOneRowPerFrameWithoutLinesAndGridsAgree) {
  for (int stage = 1; stage <= StageData::STAGE_COUNT; ++stage) CheckStage(stage, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeTable, ::testing::Values(1u, 7u, 20261231u));

TEST_F(BoardBuildTest, FloorBordersAndBlocksFollowTheDefinition) {
  OpenBuilt(61);
  // Stage 61, top row first: "1 1 0 0 0 1 1 0"; bottom row "1 11 0 1 0 0 8 1".
  platform::GameObject* tiles = engine_->scene().Find("GameEngine/Anchor/TilePanel");
  ASSERT_NE(tiles, nullptr);
  auto tile = [&](int x, int y) { return board_->_backgroundTileBlockSprite.At(x, y).get(); };
  EXPECT_EQ(tile(0, 0), nullptr);  // a wall has no floor
  ASSERT_NE(tile(0, 1), nullptr);  // a cell without fruit still has floor
  EXPECT_EQ(tile(0, 1)->spriteName, "FruitBg2");
  EXPECT_EQ(board_->CubeAt(0, 1), nullptr);
  EXPECT_EQ(board_->_data.Get(0, 1), 0);

  // (0, 1) borders the wall (0, 0) on its left and the edge below.
  auto* left = tiles->FindChild("leftBoarder0_1");
  auto* bottom = tiles->FindChild("bottomBoarder0_1");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(tiles->FindChild("rightBoarder0_1"), nullptr);
  EXPECT_EQ(left->localEulerAngles().z, 90.0f);
  EXPECT_EQ(bottom->localEulerAngles().z, 180.0f);
  EXPECT_EQ(left->localPosition(), platform::Vec3(80, -5, 1));
  EXPECT_EQ(bottom->localPosition(), platform::Vec3(165, 0, 1));
  // The bottom edge of (0, 1) runs right to left: it starts beside the valid
  // (0, 2) (straight on) and ends at the wall (0, 0) (an outer corner).
  EXPECT_EQ(bottom->GetComponent<platform::Sprite>()->spriteName, "TileBorder_1_2");
  // The left edge runs upwards: from the board's edge (an outer corner) to
  // the valid (1, 0) beyond the mushroom above (an inner corner).
  EXPECT_EQ(left->GetComponent<platform::Sprite>()->spriteName, "TileBorder_2_3");

  // The mushroom (0, 6) keeps its block; plain cells lose theirs.
  EXPECT_TRUE(board_->_backgroundBlock.At(0, 6));
  EXPECT_EQ(board_->_backgroundBlock.At(0, 6)->GetComponent<platform::Sprite>()->spriteName,
            "CubeMushroom");
  EXPECT_FALSE(board_->_backgroundBlock.At(0, 2));
  EXPECT_EQ(board_->CubeAt(0, 6), nullptr);
}

TEST_F(BoardBuildTest, WallOnBorderReachesAnEdgeThroughWallsOnly) {
  OpenBuilt(61);
  // Rows from the bottom; row 8 is "1 1 0 0 0 1 1 0", row 4 "0 0 0 0 0 0 1 1",
  // row 1 "0 8 0 58 0 4 1 0", row 0 "1 11 0 1 0 0 8 1".
  EXPECT_TRUE(board_->IsWallOnBorder(8, 5));   // in the top row
  EXPECT_TRUE(board_->IsWallOnBorder(0, 3));   // in the bottom row
  EXPECT_TRUE(board_->IsWallOnBorder(7, 1));   // the wall above it is in the top row
  EXPECT_TRUE(board_->IsWallOnBorder(4, 6));   // the wall to its right is on the edge
  EXPECT_FALSE(board_->IsWallOnBorder(1, 6));  // mushrooms and a chain around it
  // A wall on the border loses its frame block; an inner one keeps it.
  EXPECT_FALSE(board_->_backgroundBlock.At(4, 6));
  ASSERT_TRUE(board_->_backgroundBlock.At(1, 6));
  EXPECT_EQ(board_->_backgroundBlock.At(1, 6)->GetComponent<platform::Sprite>()->spriteName,
            "FruitBg3");
}

}  // namespace

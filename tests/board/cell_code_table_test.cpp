#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "board/MovesFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "stages/StageData.h"
#include "support/TempDir.h"

namespace {

// Every cell code that the built-in table uses, each on a stage of its own
// at (4, 3) in a 9-row board of plain cells.
const int kCodes[] = {0,  1,  3,  4,  5,  6,  8,  11, 19, 45, 54,
                      55, 56, 57, 58, 59, 61, 62, 71, 73, 79, 80};
constexpr int kX = 4, kY = 3;

int StageOf(int code) {
  int n = 0;
  for (int c : kCodes) {
    ++n;
    if (c == code) return n;
  }
  return 0;
}

std::string Table() {
  std::ostringstream t;
  int n = 0;
  for (int code : kCodes) {
    t << "stage " << ++n << "\n";
    for (int r = 8; r >= 0; --r) {
      for (int y = 0; y < 8; ++y) {
        int cell = r == kX && y == kY ? code : 0;
        // A cell without fruit under a wall is never filled from above.
        if (code == 11 && r == kX + 1 && y == kY) cell = 1;
        t << ' ' << cell;
      }
      t << "\n";
    }
    t << "info 3 -1 999999 999999 53 0 0 4\nextra 100 0 0 0 0 0 0 3\n";
  }
  return t.str();
}

enum class Hit { LineBeside, LineThrough, Power, Neighbour };
const char* Name(Hit h) {
  switch (h) {
    case Hit::LineBeside:
      return "line beside";
    case Hit::LineThrough:
      return "line through";
    case Hit::Power:
      return "power hit";
    case Hit::Neighbour:
      return "neighbour dies";
  }
  return "";
}

class CellCodeTable : public MovesFixture {
 protected:
  void SetUp() override {
    MovesFixture::SetUp();
    const auto path = dir_.path() / "stages.txt";
    std::ofstream(path) << Table();
    StageData::SetTablePath(path);
    StageData::ResetInstance();
  }
  void TearDown() override {
    MovesFixture::TearDown();
    StageData::SetTablePath({});
    StageData::ResetInstance();
  }
  // Plain pieces get a layout without lines; the piece under test keeps what
  // it is.
  void Repaint() {
    for (int x = 0; x < board_->row; ++x)
      for (int y = 0; y < board_->colum; ++y) {
        GameCube* c = board_->CubeAt(x, y);
        if (c != nullptr && c->_type >= 1 && c->_type <= 7 && !(x == kX && y == kY))
          SetKind(x, y, DeadKind(x, y));
        else if (c != nullptr && x == kX && y == kY && c->_type >= 1 && c->_type <= 7)
          SetKind(x, y, 5);
      }
  }
  static std::string Piece(const GameCube* c) {
    if (c == nullptr) return "-";
    return std::to_string(c->_type) + "/ch" + std::to_string(c->chainType) + "/ice" +
           std::to_string(c->iceType);
  }
  int Code(int x, int y) const { return StageManager::GetInstance()->GetBackgroundBlockType(x, y); }

  testing_support::TempDir dir_;
};

// What one hit leaves at the cell: its code, the picture on its block ("" for
// none), whether it turned golden, and the piece standing there (-1: not
// looked at; chain grade and ice cover of a piece that survived the hit).
struct Outcome {
  int code;
  Hit hit;
  int after;
  const char* block;
  bool golden;
  int type = -1, chain = -1, ice = -1;
};

void PrintTo(const Outcome& o, std::ostream* os) { *os << o.code << " " << Name(o.hit); }

using H = Hit;
const Outcome kOutcomes[] = {
    // Plain and white cells turn golden when their piece dies.
    {0, H::LineBeside, 0, "", false, 5},
    {0, H::LineThrough, 2, "", true},
    {0, H::Power, 2, "", true},
    {0, H::Neighbour, 0, "", false, 5},
    {6, H::LineBeside, 6, "", false, 5},
    {6, H::LineThrough, 2, "", true},
    {6, H::Power, 2, "", true},
    {6, H::Neighbour, 6, "", false, 5},
    // A wall takes nothing.
    {1, H::LineBeside, 1, "FruitBg3", false},
    {1, H::Power, 1, "FruitBg3", false},
    {1, H::Neighbour, 1, "FruitBg3", false},
    // Chains lose one link to a line through them or a power hit, never to a
    // line beside them; the piece under a chain survives.
    {3, H::LineBeside, 3, "", false, 5, 1},
    {3, H::LineThrough, 0, "", false, 6, 0},
    {3, H::Power, 0, "", false, 5, 0},
    {4, H::LineThrough, 3, "", false, 6, 1},
    {4, H::Power, 3, "", false, 5, 1},
    {4, H::Neighbour, 4, "", false, 5, 2},
    {5, H::LineThrough, 4, "", false, 6, 2},
    {5, H::Power, 4, "", false, 5, 2},
    {5, H::Neighbour, 5, "", false, 5, 3},
    // Mushrooms lose a grade to a line beside them or a power hit; the last
    // grade frees the cell.
    {8, H::LineBeside, 0, "", false},
    {8, H::Power, 0, "", false},
    {8, H::Neighbour, 0, "", false},
    {19, H::LineBeside, 8, "CubeMushroom", false},
    {19, H::Power, 8, "CubeMushroom", false},
    {19, H::Neighbour, 8, "CubeMushroom", false},
    // A mushroom on deep mud holds a piece and turns golden with it.
    {45, H::LineBeside, 45, "", false, 5},
    {45, H::LineThrough, 2, "", true},
    {45, H::Power, 2, "", true},
    {45, H::Neighbour, 45, "", false, 5},
    // A cell without fruit under a wall stays as it is.
    {11, H::LineBeside, 11, "", false},
    {11, H::Power, 11, "", false},
    {11, H::Neighbour, 11, "", false},
    // Spreading ice breaks to any hit, and its piece stays.
    {54, H::LineThrough, 0, "", false, 6, 0, 0},
    {54, H::Power, 0, "", false, 5, 0, 0},
    {54, H::LineBeside, 0, "", false, 5, 0, 0},
    {54, H::Neighbour, 0, "", false, 5, 0, 0},
    // Cases, locks, keys and black holes take no hit at all.
    {55, H::LineBeside, 55, "", false, 55},
    {55, H::Power, 55, "", false, 55},
    {56, H::Power, 56, "", false, 56},
    {57, H::Power, 57, "", false, 57},
    {58, H::Power, 58, "", false, 58},
    {59, H::Power, 59, "", false, 59},
    {59, H::Neighbour, 59, "", false, 59},
    {61, H::LineThrough, 61, "", false, 6, 4},
    {61, H::Power, 61, "", false, 5, 4},
    {62, H::Power, 62, "", false, 62},
    {62, H::LineBeside, 62, "", false, 62},
    {71, H::Power, 71, "", false, 63},
    {73, H::LineBeside, 73, "", false, 63},
    {79, H::Power, 79, "", false, 63},
    // A white mine climbs a grade to a power hit and to a line beside it.
    {80, H::Power, 80, "", false, 81},
    {80, H::LineBeside, 80, "", false, 81},
    {80, H::Neighbour, 80, "", false, 81},
};

class CellCodeOutcome : public CellCodeTable, public ::testing::WithParamInterface<Outcome> {};

TEST_P(CellCodeOutcome, HitLeavesTheCell) {
  const Outcome& o = GetParam();
  const int stage = StageOf(o.code);
  ASSERT_GT(stage, 0);
  OpenBuilt(stage);
  ASSERT_TRUE(Settle());
  Repaint();
  Paint({"", "....66.6"});  // one move left, so that no reshuffle comes
  if (o.code == 0) {
    // Lines of the first births may have gilded the cell already.
    StageManager::GetInstance()->SetBackgroundBlank(kX, kY);
    if (auto* tile = board_->_backgroundTileBlockSprite.At(kX, kY).get())
      tile->spriteName = "FruitBg2";
  }
  ASSERT_EQ(Code(kX, kY), o.code);
  const int moves = Moves();
  std::vector<platform::Ref<GameCube>> dying;
  switch (o.hit) {
    case Hit::LineBeside:
      // A column of three beside the cell, made by a swap.
      SetKind(kX - 1, kY + 1, 6);
      SetKind(kX + 1, kY + 1, 6);
      SetKind(kX, kY + 2, 6);
      for (int x : {kX - 1, kX, kX + 1}) dying.emplace_back(board_->CubeAt(x, kY + 1));
      Drag(kX, kY + 2, GameCube::TOUCH_DIRECTION_LEFT);
      break;
    case Hit::LineThrough: {
      // A row of three ending at the cell, made by a swap beside it.
      GameCube* c = board_->CubeAt(kX, kY);
      ASSERT_NE(c, nullptr);
      c->SetCubeType(6, false);
      board_->NotifyCubeTypeChanged(kX, kY, 6, c);
      SetKind(kX, kY - 1, 6);
      SetKind(kX + 1, kY - 2, 6);
      dying.emplace_back(board_->CubeAt(kX, kY - 1));
      dying.emplace_back(c);
      Drag(kX + 1, kY - 2, GameCube::TOUCH_DIRECTION_DOWN);
      break;
    }
    case Hit::Power:
      if (GameCube* c = board_->CubeAt(kX, kY)) dying.emplace_back(c);
      board_->DestroyCubeByPower(kX, kY);
      break;
    case Hit::Neighbour: {
      GameCube* beside = board_->CubeAt(kX, kY + 1);
      ASSERT_NE(beside, nullptr);
      dying.emplace_back(beside);
      beside->DestroyMe(0);
      break;
    }
  }
  // Until the hit pieces are gone (or have taken the hit), before any
  // cascade reaches the cell.
  const bool line = o.hit == Hit::LineBeside || o.hit == Hit::LineThrough;
  for (int i = 0; i < 90; ++i) {
    Step(1);
    bool waiting = false;
    for (const auto& ref : dying) waiting = waiting || (ref && (line || ref->_pendingDestroy));
    if (!waiting && i >= 20) break;
  }
  EXPECT_EQ(Code(kX, kY), o.after);
  const platform::GameObject* block = board_->_backgroundBlock.At(kX, kY).get();
  const auto* sprite = block != nullptr ? block->GetComponent<platform::Sprite>() : nullptr;
  EXPECT_EQ(sprite != nullptr ? sprite->spriteName : "", std::string(o.block));
  const auto* tile = board_->_backgroundTileBlockSprite.At(kX, kY).get();
  if (tile != nullptr) {
    EXPECT_EQ(tile->spriteName == "FruitBg1", o.golden);
  }
  if (o.type >= 0) {
    const GameCube* c = board_->CubeAt(kX, kY);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->_type, o.type);
    if (o.chain >= 0) {
      EXPECT_EQ(c->chainType, o.chain);
    }
    if (o.ice >= 0) {
      EXPECT_EQ(c->iceType, o.ice);
    }
  }
  // A hit costs a move only when it came from a swap that made a line.
  const bool swapped = o.hit == Hit::LineBeside || (o.hit == Hit::LineThrough && o.code != 61);
  EXPECT_EQ(Moves(), swapped ? moves - 1 : moves);
}

INSTANTIATE_TEST_SUITE_P(EveryCode, CellCodeOutcome, ::testing::ValuesIn(kOutcomes));

}  // namespace

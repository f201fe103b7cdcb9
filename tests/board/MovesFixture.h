#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"

// Stage 2 (9 rows of 8, walls in the four corners, five kinds, no move
// limit) with its pieces repainted to a chosen layout.
class MovesFixture : public BoardFixture {
 protected:
  static constexpr int kStage = 2;

  // A still board without lines whose only move is in row 7: the 6 at
  // column 7 swapped left completes 6 6 6.
  void OpenPlain(std::uint64_t seed = 1) {
    OpenDead(seed);
    Paint({"", "....66.6"});
  }

  // A still board without a line or a move.
  void OpenDead(std::uint64_t seed = 1) {
    OpenBuilt(kStage, seed);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(board_->gameInitFinished);
    PaintDead();
  }

  // Rows top first, one character per column: '1' to '7' paint that kind,
  // any other character leaves the cell as it is.
  void Paint(const std::vector<std::string>& rows) {
    const int top = board_->row - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const int x = top - static_cast<int>(r);
      for (std::size_t y = 0; y < rows[r].size(); ++y) {
        const char ch = rows[r][y];
        if (ch >= '1' && ch <= '7') SetKind(x, static_cast<int>(y), ch - '0');
      }
    }
  }

  void SetKind(int x, int y, int kind) {
    GameCube* c = board_->CubeAt(x, y);
    ASSERT_NE(c, nullptr) << x << "," << y;
    c->SetCubeType(kind, false);
    board_->NotifyCubeTypeChanged(x, y, kind, c);
  }

  // Takes the piece out of its cell without any fall or birth, as a hole
  // left under a blocker.
  void Remove(int x, int y) {
    GameCube* gone = board_->CubeAt(x, y);
    ASSERT_NE(gone, nullptr);
    board_->_data.Set(x, y, 0);
    board_->_cubeData.Set(x, y, nullptr);
    board_->NotifyDestroyCubes(x, y, gone);
    auto& all = board_->allCubes;
    all.erase(std::remove(all.begin(), all.end(), platform::Ref<GameCube>(gone)), all.end());
    platform::DestroyImmediate(gone->gameObject());
  }

  // A layout of kinds 1 to 4 with no line and no swap that makes one: no two
  // neighbours match and a kind's nearest repeats are never a swap away
  // from a line. Kinds 5 and 6 paint the cases.
  void PaintDead() {
    for (int x = 0; x < board_->row; ++x)
      for (int y = 0; y < board_->colum; ++y)
        if (board_->CubeAt(x, y) != nullptr) SetKind(x, y, DeadKind(x, y));
  }
  static int DeadKind(int x, int y) { return ((x % 2) * 2 + y) % 4 + 1; }

  bool Still() const {
    return !board_->HaveMovingCubes() && !board_->_switching && !board_->_gameReinitFlaging &&
           !board_->HaveDestroyingCube();
  }

  // Steps until the board is still; false when it is not within maxFrames.
  bool Settle(int maxFrames = 900) {
    for (int i = 0; i < maxFrames; ++i) {
      Step(1);
      if (Still()) return true;
    }
    return false;
  }

  // What the piece's press handler sends: the press, then the drag.
  void Drag(int x, int y, int direction) {
    GameCube* c = board_->CubeAt(x, y);
    ASSERT_NE(c, nullptr);
    board_->NotifyClickCube(x, y, c);
    board_->NotifyCubeDragged(x, y, direction, c);
  }

  int Kind(int x, int y) const { return board_->_data.Get(x, y); }
  int Moves() const { return StageManager::GetInstance()->StageMoves(); }
  int Score() const { return view_.Score(); }
};

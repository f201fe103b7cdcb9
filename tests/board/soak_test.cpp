/*
 * Plays seeded random drags on stages 1, 14, 27 and so on up to 300, checking the board's state
 * around each drag. A drag starts only from an idle board whose grids, piece list and holes have
 * passed their checks. It is usually one predicted to make a line, and goes through the press
 * handler, then the drag handler. The board is then stepped frame by frame, with a check for
 * clashing targets, until it rests or the game is ending. Last, the move counters are compared
 * with the prediction, which has to be made before the drag changes the board.
 */
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/MovesFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Random.h"

namespace {

// Seeded random play over many stages. BRIMVALE_SOAK_MOVES raises the number
// of drags per stage for a long run.
class SoakTest : public MovesFixture {
 protected:
  static int MovesPerStage() {
    // Unset or empty gives the default of 30. Text that is not a number reads as 0 and is raised
    // to 1, so each stage still gets a turn.
    if (const char* v = std::getenv("BRIMVALE_SOAK_MOVES"); v != nullptr && *v != '\0')
      return std::max(1, std::atoi(v));
    return 30;
  }

  // Stricter than Still(): CheckAgree wants every piece in its own cell, which cannot be asked
  // while the window slides or pieces are listed as falling.
  bool Idle() const {
    return Still() && !board_->IsViewWindowMoving() && board_->fallingCubes.empty();
  }

  // The pieces that the press handler lets through to the engine.
  static bool Pressable(const GameCube& c) {
    return !(c.IsChained() || c._blackHole || c.IsSpreadIce() || c.IsPigCube() ||
             (c._type >= 80 && c._type <= 82) || c._case);
  }

  // Would swapping the two cells' pieces complete a line at either cell?
  bool SwapMakesLine(int x, int y, int tx, int ty) {
    GameEngine& e = *board_;
    // Both cells must be on the board. The types are kept here because the trial swap overwrites
    // them.
    const int ta = e._data.Get(x, y), tb = e._data.Get(tx, ty);
    // Tells whether the piece standing at cx,cy, of type t, may start a line. Pieces do not move
    // in the trial, so each is looked up at its old cell although its line is tested at the other
    // one.
    auto origin = [&](int cx, int cy, int t) {
      const GameCube* c = e.CubeAt(cx, cy);
      return c != nullptr && !c->IsPowerSuperBomb() && ((t >= 1 && t <= 6) || (t >= 31 && t <= 33));
    };
    const bool oa = origin(tx, ty, tb), ob = origin(x, y, ta);
    e._data.Set(x, y, tb);
    e._data.Set(tx, ty, ta);
    const bool line = (oa && e.CheckIfCanWitchSingleEx(x, y, tb, nullptr)) ||
                      (ob && e.CheckIfCanWitchSingleEx(tx, ty, ta, nullptr));
    // Only the type grid was swapped. Without putting it back, the next trial and the real drag
    // would work on types that do not match the pieces.
    e._data.Set(x, y, ta);
    e._data.Set(tx, ty, tb);
    return line;
  }

  // No two live pieces head to one cell, even mid-move.
  void CheckClaims(const std::string& where) {
    const int columns = board_->colum;
    // Cleared on each call, so claims from an earlier frame cannot clash with this one.
    claims_.assign(static_cast<std::size_t>(board_->row * columns), nullptr);
    for (const auto& ref : board_->allCubes) {
      const GameCube* c = ref.get();
      if (c == nullptr || !board_->OnBoard(c->_xCo, c->_yCo)) continue;
      // Slots run row by row on the target cell, not the cell left behind: with 9 columns, 4,3 is
      // slot 4 * 9 + 3 = 39.
      const GameCube*& slot = claims_[static_cast<std::size_t>(c->_xCo * columns + c->_yCo)];
      if (slot != nullptr)
        ADD_FAILURE() << where << ": two pieces head to " << c->_xCo << "," << c->_yCo << " (from "
                      << c->_lastCOX << "," << c->_lastCOY << " and " << slot->_lastCOX << ","
                      << slot->_lastCOY << ")";
      slot = c;
    }
  }
  std::vector<const GameCube*> claims_;

  // On a still board a hole is left only where no piece can come: none
  // stands over it, the column above is not open to the top, and it is not
  // topped only by blockers that were there when the hole was made (births
  // come in under those). Ice, bugs and pigs take over standing pieces, so
  // they may have come after the hole.
  void CheckHoles(const std::string& where) {
    const GameEngine& e = *board_;
    const StageManager* s = StageManager::GetInstance();
    auto blocker = [&](int x, int y) {
      return s->BackgroundBlockWall(x, y) || s->BackgroundBlockChain(x, y) ||
             s->BackgroundBlockDChain(x, y) || s->BackgroundBlockTChain(x, y) ||
             s->BackgroundBlockTrappedInMudFruit(x, y) || e.IsCubeBug(x, y) ||
             e.IsFixedTrappedFruit(x, y);
    };
    auto lateBlocker = [&](int x, int y) {
      const GameCube* c = e.cubesScriptReflection.At(x, y).get();
      return e.cubesTypeReflection.Get(x, y) > 0 && c != nullptr &&
             (c->IsSpreadIce() || c->IsBugCube() || c->IsPigCube());
    };
    const int bottom = e.CurrentWindowStartRow();
    // Holes are looked for only inside the window, but the scans above them run to the top of the
    // whole board.
    const int top = std::min(bottom + GameEngine::CURRENT_WINDOW_HEIGHT, e.row);
    for (int y = 0; y < e.colum; ++y) {
      for (int x = bottom; x < top; ++x) {
        if (e._cubeData.At(x, y) || blocker(x, y) || s->BackgroundBlockBlankNoFruit(x, y)) continue;
        int i = x + 1;
        while (i < e.row && !blocker(i, y) && !e._cubeData.At(i, y)) ++i;
        // For a hole at row 2 with rows 3 and 4 empty, a piece at row 5 stops the scan at i = 5
        // and the hole counts as open. A wall at row 5 makes it closed.
        const bool open = i >= e.row || !blocker(i, y);
        bool toppedByWalls = !open;
        // One cell that is no blocker, or one late blocker, between i and the top excuses the
        // hole. A wall at row 5 with a piece at row 6 is therefore accepted.
        for (int k = i; k < e.row && toppedByWalls; ++k)
          toppedByWalls = blocker(k, y) && !lateBlocker(k, y);
        // The failure text lists the column from row 0 up, each row as type, P or - for a piece,
        // background type and mirrored piece, so 3:5/P/0/m5 is row 3 holding type 5.
        std::string column;
        for (int k = 0; k < e.row; ++k) {
          const GameCube* m = e.cubesScriptReflection.At(k, y).get();
          column += " " + std::to_string(k) + ":" + std::to_string(e._data.Get(k, y)) + "/" +
                    (e._cubeData.At(k, y) ? "P" : "-") + "/" +
                    std::to_string(s->GetBackgroundBlockType(k, y)) +
                    (m ? "/m" + std::to_string(m->_type) : "");
          if (const platform::GameObject* o = e._cubeData.At(k, y).get()) {
            const GameCube* c = o->GetComponent<GameCube>();
            column += c ? "{t" + std::to_string(c->_type) + " at " + std::to_string(c->_xCo) + "," +
                              std::to_string(c->_yCo) + " alive" + std::to_string(c->IsAlive()) +
                              " objalive" + std::to_string(o->IsAlive()) + "}"
                        : "{no cube}";
          }
        }
        EXPECT_FALSE(open || toppedByWalls)
            << where << ": hole at " << x << "," << y << " never filled;" << column;
        // One report is enough, as other holes in the column would repeat the same dump.
        if (open || toppedByWalls) return;
      }
    }
  }

  // The grids, the mirror grids and the list of pieces tell the same story.
  void CheckAgree(const std::string& where) {
    // Needs an idle board. Listed pieces are first looked up in the grids, then the grids are
    // walked for anything the list lacks. A failed ASSERT leaves only this function, so the caller
    // has to test HasFailure().
    const GameEngine& e = *board_;
    std::set<const GameCube*> listed;
    std::map<std::pair<int, int>, const GameCube*> claims;
    for (const auto& ref : e.allCubes) {
      const GameCube* c = ref.get();
      ASSERT_NE(c, nullptr) << where << ": a destroyed piece is listed";
      ASSERT_FALSE(c->_destroying) << where;
      ASSERT_TRUE(listed.insert(c).second) << where << ": listed twice";
      ASSERT_TRUE(e.OnBoard(c->_xCo, c->_yCo)) << where;
      const auto cell = std::make_pair(c->_xCo, c->_yCo);
      ASSERT_TRUE(claims.emplace(cell, c).second)
          << where << ": cell " << c->_xCo << "," << c->_yCo << " claimed twice";
      EXPECT_EQ(e.cubesScriptReflection.At(c->_xCo, c->_yCo).get(), c) << where;
      EXPECT_EQ(e.cubesTypeReflection.Get(c->_xCo, c->_yCo), c->_type) << where;
      EXPECT_FALSE(c->_moving || c->IsFalling() || c->_pendingDestroy) << where;
      EXPECT_EQ(e._cubeData.At(c->_xCo, c->_yCo).get(), c->gameObject())
          << where << ": piece " << c->_xCo << "," << c->_yCo << " not in its cell";
      EXPECT_EQ(e._data.Get(c->_xCo, c->_yCo), c->_type) << where;
    }
    for (int x = 0; x < e.row; ++x) {
      for (int y = 0; y < e.colum; ++y) {
        if (const platform::GameObject* o = e._cubeData.At(x, y).get()) {
          const GameCube* c = o->GetComponent<GameCube>();
          // An object without a GameCube gives a null pointer, which is never in the set, so it
          // fails here too.
          EXPECT_TRUE(listed.count(c)) << where << ": unlisted piece at " << x << "," << y;
        } else {
          EXPECT_LE(e._data.Get(x, y), 0) << where << ": type without piece at " << x << "," << y;
        }
        if (e.cubesTypeReflection.Get(x, y) > 0) {
          EXPECT_TRUE(claims.count({x, y})) << where << ": stale mirror at " << x << "," << y;
        }
      }
    }
  }
};

TEST_F(SoakTest, RandomPlayKeepsTheBoardConsistent) {
  const int perStage = MovesPerStage();
  // One generator serves all stages, so a change in how many numbers one stage draws alters the
  // play on later ones.
  platform::Random rng(20261231);
  int totalDrags = 0, totalCounted = 0;
  for (int stage = 1; stage <= 300; stage += 13) {
    OpenBuilt(stage, static_cast<std::uint64_t>(stage));
    ASSERT_TRUE(Settle(4000)) << "stage " << stage;
    // Running out of steps is no failure here; a board that is still not idle is caught by the
    // assert in the loop below.
    for (int i = 0; i < 3000 && !(Idle() && board_->gameInitFinished); ++i) Step(1);
    for (int m = 0; m < perStage; ++m) {
      if (board_->GamePendingEnd() || board_->_splashTime || board_->_gameClear) break;
      const std::string where = "stage " + std::to_string(stage) + " move " + std::to_string(m);
      ASSERT_TRUE(Idle()) << where;
      CheckAgree(where);
      CheckHoles(where);
      if (HasFailure()) return;
      const int bottom = board_->CurrentWindowStartRow();
      const int top = std::min(bottom + GameEngine::CURRENT_WINDOW_HEIGHT, board_->row);
      // Three drags in four make a line when one can; the rest are random.
      std::vector<std::array<int, 3>> lines;
      for (int cx = bottom; cx < top; ++cx)
        for (int cy = 0; cy < board_->colum; ++cy)
          for (int d = 1; d <= 4; ++d) {
            // Directions 1 to 4 are row up, row down, column left and column right: from 4,3 they
            // lead to 5,3, 3,3, 4,2 and 4,4.
            const int nx = cx + (d == 1) - (d == 2), ny = cy - (d == 3) + (d == 4);
            if (board_->CubeAt(cx, cy) != nullptr && board_->CubeAt(nx, ny) != nullptr &&
                SwapMakesLine(cx, cy, nx, ny))
              lines.push_back({cx, cy, d});
          }
      int x = rng.Range(bottom, top), y = rng.Range(0, board_->colum);
      int dir = rng.RangeInclusive(1, 4);
      if (!lines.empty() && rng.Range(0, 4) != 0) {
        // The upper bound of Range is exclusive, so the index stays inside the list.
        const auto& pick =
            lines[static_cast<std::size_t>(rng.Range(0, static_cast<int>(lines.size())))];
        x = pick[0];
        y = pick[1];
        dir = pick[2];
      }
      GameCube* a = board_->CubeAt(x, y);
      // A skipped drag still uses up one of the stage's turns but is not counted in totalDrags.
      if (a == nullptr || !Pressable(*a)) continue;
      const int tx = x + (dir == 1) - (dir == 2), ty = y - (dir == 3) + (dir == 4);
      GameCube* b = board_->CubeAt(tx, ty);
      const bool line = b != nullptr && SwapMakesLine(x, y, tx, ty);
      const int moves = Moves(), swaps = board_->acceptedSwaps, spentBefore = board_->movesSpent;
      board_->NotifyClickCube(x, y, a);
      board_->NotifyCubeDragged(x, y, dir, a);
      const bool accepted = board_->acceptedSwaps != swaps;
      ++totalDrags;
      bool settled = false;
      for (int f = 0; f < 3000 && !settled; ++f) {
        Step(1);
        CheckClaims(where + " frame " + std::to_string(f));
        if (HasFailure()) return;
        // A game that is ending may not come to rest, so that also ends the wait.
        settled = Idle() || board_->GamePendingEnd();
      }
      ASSERT_TRUE(settled) << where << ": the board never settled";
      // A swap costs one move exactly when it makes a line.
      const int spent = moves - Moves();
      // Moves() counts down while movesSpent counts up, so both differences must come to the same
      // 0 or 1.
      EXPECT_EQ(spent, accepted && line ? 1 : 0)
          << where << " from " << x << "," << y << " dir " << dir;
      EXPECT_EQ(board_->movesSpent - spentBefore, spent) << where;
      totalCounted += spent;
    }
  }
  RecordProperty("drags", totalDrags);
  RecordProperty("counted", totalCounted);
  std::printf("soak: %d drags, %d counted moves\n", totalDrags, totalCounted);
  // Without these two, a run in which every drag was skipped or refused would pass.
  EXPECT_GT(totalDrags, 0);
  EXPECT_GT(totalCounted, 0);
}

}  // namespace

/*
 * Fires power pieces, marker flights and splash time on a board and checks which cells are struck,
 * what is scored and when the stage is won. The usual order for a strike is to open the board,
 * turn chosen pieces into power pieces, reset the background block flags, record the pieces with
 * their cells, then fire. A strike fired straight through the engine is read in the same frame,
 * while one started by destroying its power piece needs frames stepped first. Pieces are watched
 * through references that go empty when they are destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/MovesFixture.h"
#include "pieces/CubePowerPieceScript.h"
#include "pieces/SplashTimeBulletScript.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

using Cell = std::pair<int, int>;

// The helpers name a piece by the cell it stood in when the list was made, so results can be
// compared with a fixed set of cells even after pieces fall or vanish.
class PowersTest : public MovesFixture {
 protected:
  // A still, dead board with a power piece of `kind` at (x, y), made before
  // the move's reset so that it can be destroyed.
  GameCube* PlacePower(int x, int y, int kind) {
    GameCube* c = board_->CubeAt(x, y);
    // An ASSERT cannot be used in a function that returns a value, so a missing piece is reported
    // here and null handed back. Callers use the result unchecked, so pick a cell that holds a
    // piece.
    EXPECT_NE(c, nullptr) << x << "," << y;
    if (c == nullptr) return nullptr;
    c->ChangeToPowerCube(kind);
    return c;
  }

  // Every piece of the board, by its cell now.
  std::vector<std::pair<Cell, platform::Ref<GameCube>>> Originals() const {
    // Cells without a piece are left out, so the size of the list is the number of pieces and not
    // row times colum. The references are taken now and go empty once their piece is destroyed.
    std::vector<std::pair<Cell, platform::Ref<GameCube>>> all;
    for (int x = 0; x < board_->row; ++x)
      for (int y = 0; y < board_->colum; ++y)
        if (GameCube* c = board_->CubeAt(x, y)) all.push_back({{x, y}, platform::Ref<GameCube>(c)});
    return all;
  }

  // Steps `frames` frames and gives the original cells whose pieces were
  // asked to go (pending destruction, destroying or gone) at any time.
  std::set<Cell> HitCells(const std::vector<std::pair<Cell, platform::Ref<GameCube>>>& all,
                          int frames) {
    // A cell stays in the set once seen, so a piece that is marked in one frame and gone in the
    // next still counts, and under its first cell even if it has fallen since.
    std::set<Cell> hit;
    auto look = [&] {
      for (const auto& [cell, ref] : all) {
        const GameCube* c = ref.get();
        // The null test must come first: a piece destroyed in an earlier frame leaves an empty
        // reference, and the later tests would read through it.
        if (c == nullptr || c->IsDestroying() || c->gameObject() == nullptr) hit.insert(cell);
      }
    };
    // Looks once before the first step, so that pieces marked by the call just before HitCells are
    // caught even with `frames` at 0.
    look();
    for (int i = 0; i < frames; ++i) {
      Step(1);
      look();
    }
    return hit;
  }

  // Counts the bolts on the power panel at this moment by their script, since the panel holds
  // other objects too, such as splash time bullets. Bolts that have come and gone do not show
  // here.
  int Bolts() const {
    int n = 0;
    platform::GameObject* panel = board_->_powerPanel.get();
    for (int i = 0; i < panel->childCount(); ++i)
      if (panel->GetChild(i)->GetComponent<CubePowerPieceScript>() != nullptr) ++n;
    return n;
  }
};

// The bomb strikes its 3 x 3 square, own cell included, and only the
// cells that hold pieces; stage 2 has walls in its four corners.
struct BombCase {
  const char* name;
  Cell at;
  // The full set expected, compared for equality: one cell too many fails as surely as one
  // missing.
  std::set<Cell> struck;
};

TEST_F(PowersTest, BombStrikesTheCellsOfItsSquareThatExist) {
  // At (0, 1) the square spans rows -1 to 1 and columns 0 to 2. Row -1 is off the board and (0, 0)
  // is a wall, which leaves five cells. At (7, 7) column 8 is off the board and (8, 7) is a wall,
  // which also leaves five.
  const BombCase cases[] = {
      {"middle", {4, 4}, {{3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 4}, {5, 5}}},
      {"next to the bottom-left wall", {0, 1}, {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
      {"left edge", {4, 0}, {{3, 0}, {3, 1}, {4, 0}, {4, 1}, {5, 0}, {5, 1}}},
      {"top right, beside the wall", {7, 7}, {{6, 6}, {6, 7}, {7, 6}, {7, 7}, {8, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenDead();
    GameCube* bomb = PlacePower(c.at.first, c.at.second, GameCube::POWER_BOMB);
    board_->ResetBackgroundBlockFlags();
    const auto all = Originals();
    board_->InvokePowerGemEx(c.at.first, c.at.second, GameCube::POWER_BOMB, bomb, -1);
    // The score is 800 in each case, whether nine cells are struck or five, so it does not grow
    // with the number of pieces hit.
    EXPECT_EQ(bomb->FruitScore(), 800);
    std::set<Cell> struck;
    // No frame is stepped between the strike and this loop: the strike marks its pieces within the
    // call, and reading at once keeps falls and later destructions out of the set.
    for (const auto& [cell, ref] : all)
      if (ref && ref->IsDestroying()) struck.insert(cell);
    EXPECT_EQ(struck, c.struck);
  }
}

TEST_F(PowersTest, RowAndColumnStrikesReachTheEdgesAndNothingElse) {
  struct Case {
    const char* name;
    int kind;
    Cell at;
    std::set<Cell> struck;
  };
  // The piece above the row piece falls into its cell as the bolts leave
  // it, and meets them there.
  std::set<Cell> row4{{5, 3}}, colum3;
  // The board is 9 rows by 8 columns, so the row strike should hit 8 cells plus the one that falls
  // in, and the column strike 9. Neither line crosses a corner wall.
  for (int y = 0; y < 8; ++y) row4.insert({4, y});
  for (int x = 0; x < 9; ++x) colum3.insert({x, 3});
  const Case cases[] = {{"row", GameCube::POWER_DESTROY_ROW, {4, 3}, row4},
                        {"column", GameCube::POWER_DESTROY_COLUM, {4, 3}, colum3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenDead();
    GameCube* piece = PlacePower(c.at.first, c.at.second, c.kind);
    board_->ResetBackgroundBlockFlags();
    const auto all = Originals();
    // Unlike the bomb test, this goes through the piece's own death, so it also covers the step
    // from a dying power piece to its strike.
    piece->DestroyMe(0);
    // The strike runs while the struck pieces wait out their delay.
    const std::set<Cell> hit = HitCells(all, 30);
    EXPECT_EQ(hit, c.struck);
    // One strike makes two bolts, and both are still on the panel after the 30 frames of HitCells.
    // The 40 frames that follow must be enough for them to go.
    EXPECT_EQ(Bolts(), 2);
    Step(40);
    EXPECT_EQ(Bolts(), 0) << "the bolts leave the board";
  }
}

// The kind is accepted without a crash but has no effect: no score, no splash state and no piece
// marked. The references are read unchecked at the end because nothing may have been destroyed.
TEST_F(PowersTest, CrossKindDoesNothing) {
  OpenDead();
  GameCube* piece = PlacePower(4, 3, GameCube::POWER_DESTROY_CROSS);
  board_->ResetBackgroundBlockFlags();
  const int score = piece->FruitScore();
  const auto all = Originals();
  board_->InvokePowerGemEx(4, 3, GameCube::POWER_DESTROY_CROSS, piece, -1);
  EXPECT_EQ(piece->FruitScore(), score);
  EXPECT_FALSE(board_->HavePowerSplashing());
  EXPECT_FALSE(board_->IsSuperPowerSplashing());
  for (const auto& [cell, ref] : all) EXPECT_FALSE(ref->IsDestroying());
}

TEST_F(PowersTest, AllOfTypeWithARowPartnerMakesRowPiecesThatSurviveTheSweep) {
  OpenDead();
  // Kind 1 stands at (4, 2), (4, 6), (2, 2), ...; the partner is one of them.
  GameCube* super = PlacePower(4, 3, GameCube::POWER_DESTROY_THIS_TYPE);
  // Becoming a power piece leaves the cube type as it was, which is why the type read from the
  // partner on the next line still matches the plain pieces of its kind.
  GameCube* partner = PlacePower(4, 2, GameCube::POWER_DESTROY_ROW);
  const int t = partner->GetCubeType();
  // These three values describe the partner of the super piece. They are set by hand because no
  // swap is made here, and they must stand before the super piece dies.
  board_->SetSuperBombTargetCube(partner);
  board_->_superBombTargetCubeType = t;
  board_->_superBombTargetPowerType = GameCube::POWER_DESTROY_ROW;
  board_->ResetBackgroundBlockFlags();
  std::vector<platform::Ref<GameCube>> targets;
  for (const auto& [cell, ref] : Originals())
    if (ref->GetCubeType() == t && ref.get() != partner) targets.push_back(ref);
  // Keeps the final loop from passing on an empty or tiny list of targets.
  ASSERT_GT(targets.size(), 5u);
  super->DestroyMe(0);
  // The splash flag is not yet up right after DestroyMe, so a false reading is believed only once
  // i is above 20, that is after 21 steps. From then on the loop ends as soon as the flag is down,
  // or at 200 frames.
  for (int i = 0; i < 200 && !(board_->IsSuperPowerSplashing() == false && i > 20); ++i) Step(1);
  ASSERT_FALSE(board_->IsSuperPowerSplashing());
  // The target type outlives the sweep. It is cleared by the next accepted swap, as a later test
  // checks.
  EXPECT_EQ(board_->_superBombTargetCubeType, t);
  for (const auto& ref : targets) {
    ASSERT_TRUE(ref) << "a target was swept away";
    EXPECT_TRUE(ref->PowerDestroyRow());
  }
}

// With a second all-of-type piece as partner the type no longer matters: each original cell must
// be hit within 120 frames, the two super pieces included, and the board must then come to rest
// again.
TEST_F(PowersTest, TwoAllOfTypePiecesClearEveryPiece) {
  OpenDead();
  GameCube* super = PlacePower(4, 3, GameCube::POWER_DESTROY_THIS_TYPE);
  GameCube* partner = PlacePower(4, 4, GameCube::POWER_DESTROY_THIS_TYPE);
  board_->SetSuperBombTargetCube(partner);
  board_->_superBombTargetCubeType = partner->GetCubeType();
  board_->_superBombTargetPowerType = GameCube::POWER_DESTROY_THIS_TYPE;
  board_->ResetBackgroundBlockFlags();
  const auto all = Originals();
  super->DestroyMe(0);
  const std::set<Cell> hit = HitCells(all, 120);
  EXPECT_EQ(hit.size(), all.size());
  EXPECT_TRUE(Settle(3000));
}

TEST_F(PowersTest, APowerFiredByAnotherPowersHitFiresOnce) {
  OpenDead();
  // Two bombs both strike the row piece between them.
  PlacePower(4, 2, GameCube::POWER_BOMB);
  PlacePower(4, 4, GameCube::POWER_BOMB);
  GameCube* row = PlacePower(4, 3, GameCube::POWER_DESTROY_ROW);
  board_->ResetBackgroundBlockFlags();
  // The squares around (4, 2) and (4, 4) overlap in column 3, so the row piece at (4, 3) is asked
  // to go twice. The strike must still run once.
  board_->CubeAt(4, 2)->DestroyMe(0);
  board_->CubeAt(4, 4)->DestroyMe(0);
  platform::Ref<GameCube> watched(row);
  // Gathers the bolts of all 80 frames, as a second strike could start after the first one's bolts
  // are gone. The pointers serve only as identities and are never read through, because the
  // objects may be dead by then.
  std::set<const platform::GameObject*> seen;
  for (int i = 0; i < 80; ++i) {
    Step(1);
    platform::GameObject* panel = board_->_powerPanel.get();
    for (int k = 0; k < panel->childCount(); ++k)
      if (panel->GetChild(k)->GetComponent<CubePowerPieceScript>() != nullptr)
        seen.insert(panel->GetChild(k));
  }
  EXPECT_FALSE(watched);
  EXPECT_EQ(seen.size(), 2u) << "one row strike: two bolts";
}

TEST_F(PowersTest, NothingOfOneSwapsSuperPowerLeaksIntoTheNextSwapOrStage) {
  OpenPlain();
  GameCube* other = board_->CubeAt(2, 2);
  board_->SetSuperBombTargetCube(other);
  // Stale values as an earlier super swap would leave them. Left in place, they would turn the
  // next super piece's strike into a combination nobody swapped for.
  board_->_superBombTargetCubeType = 3;
  board_->_superBombTargetPowerType = GameCube::POWER_DESTROY_THIS_TYPE;
  Drag(7, 7, GameCube::TOUCH_DIRECTION_LEFT);
  // The clearing belongs to an accepted swap, so a refused drag would make the checks below
  // meaningless.
  ASSERT_EQ(board_->acceptedSwaps, 1);
  EXPECT_FALSE(board_->_superBombTargetCube);
  EXPECT_EQ(board_->_superBombTargetPowerType, 0);
  EXPECT_EQ(board_->_superBombTargetCubeType, 0);

  // The second round sets the target again and restarts the stage without a swap, so GameStart
  // alone has to clear it.
  board_->SetSuperBombTargetCube(other);
  board_->_superBombTargetPowerType = GameCube::POWER_DESTROY_THIS_TYPE;
  board_->GameStart();
  EXPECT_FALSE(board_->_superBombTargetCube);
  EXPECT_EQ(board_->_superBombTargetPowerType, 0);
}

TEST_F(PowersTest, AllOfTypeWithoutAPartnerClearsItsOwnType) {
  OpenDead();
  GameCube* super = PlacePower(4, 3, GameCube::POWER_DESTROY_THIS_TYPE);
  const int t = super->GetCubeType();
  board_->ResetBackgroundBlockFlags();
  // The super piece has type t itself, so its own cell is in the expected set. Comparing for
  // equality also proves that pieces of other types are spared during the 60 frames.
  std::set<Cell> ofType;
  const auto all = Originals();
  for (const auto& [cell, ref] : all)
    if (ref->GetCubeType() == t) ofType.insert(cell);
  super->DestroyMe(0);
  const std::set<Cell> hit = HitCells(all, 60);
  EXPECT_EQ(hit, ofType);
}

TEST_F(PowersTest, BombPropSquareIsAnOrdinaryDestructionThatSparesNewPowerPieces) {
  OpenDead();
  // The order is the reverse of the other tests: the reset comes before the power piece is made,
  // so the piece counts as new in this move. That is why (4, 5) is missing from the nine cells of
  // the square.
  board_->ResetBackgroundBlockFlags();
  GameCube* fresh = PlacePower(4, 5, GameCube::POWER_DESTROY_ROW);  // made in this move
  const auto all = Originals();
  board_->InvokeBombSquare(4, 4);
  std::set<Cell> struck;
  for (const auto& [cell, ref] : all)
    if (ref->IsDestroying()) struck.insert(cell);
  EXPECT_EQ(struck,
            (std::set<Cell>{{3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {5, 3}, {5, 4}, {5, 5}}));
  EXPECT_FALSE(fresh->IsDestroying());
}

TEST_F(PowersTest, DestroyByBombScoresTheSquareOfTheCount) {
  OpenDead();
  const int before = Score();
  board_->DestroyByBomb(7);  // no piece of kind 7
  EXPECT_EQ(Score(), before);
  int n = 0;
  // With n pieces of kind 2 the score must rise by 10 * n * n, so 3 pieces would give 90 and 10
  // would give 1000. The count is taken before the call because the call removes them.
  for (const auto& [cell, ref] : Originals()) n += ref->GetCubeType() == 2 ? 1 : 0;
  board_->SetBombPressed(true);
  board_->DestroyByBomb(2);
  // The call also disarms the bomb, so the flag set just above must be down when it returns.
  EXPECT_FALSE(board_->BombPressed());
  EXPECT_EQ(Score(), before + 10 * n * n);
}

TEST_F(PowersTest, MarkerLevelThreeAtTheCornerCrossesAgainOneCellInside) {
  OpenDead();
  board_->MoveCubePowerTo(0, 0, GameEngine::CUBE_POWER_3);
  ASSERT_TRUE(board_->cubePowerObj);
  board_->NotifyCubePowerInvoked();
  EXPECT_FALSE(board_->cubePowerObj);
  // A multiset, because several bolts start at the same point and a plain set would fold them into
  // one. No frame is stepped after the marker fires, so the positions are still the exact starting
  // points.
  std::multiset<std::pair<float, float>> starts;
  platform::GameObject* panel = board_->_powerPanel.get();
  for (int k = 0; k < panel->childCount(); ++k)
    if (panel->GetChild(k)->GetComponent<CubePowerPieceScript>() != nullptr)
      starts.insert({panel->GetChild(k)->localPosition().x, panel->GetChild(k)->localPosition().y});
  EXPECT_EQ(starts.size(), 8u);
  // With cells 80 wide the centre of (0, 0) is at 40 and that of (1, 1) at 120. Four bolts start
  // from each, which shows the second cross one cell inside the corner.
  EXPECT_EQ(starts.count({40.0f, 40.0f}), 4u);
  EXPECT_EQ(starts.count({120.0f, 120.0f}), 4u);
}

// ---- targets of the flights ----

TEST_F(PowersTest, AdjacentFruitTriesTheOtherSevenDirectionsInOrder) {
  OpenDead();
  // From (4, 4) with d = 8 the first try is left, (4, 3).
  EXPECT_EQ(board_->GetAdjcentFruitsR(4, 4, 8), board_->CubeAt(4, 3));
  // d = 1 starts at right.
  EXPECT_EQ(board_->GetAdjcentFruitsR(4, 4, 1), board_->CubeAt(4, 5));
  // At (0, 1) with d = 2 (right is never tried): up is tried first.
  EXPECT_EQ(board_->GetAdjcentFruitsR(0, 1, 2), board_->CubeAt(1, 1));
  // From d = -3 the codes -2 to 0 find nothing, then left comes.
  EXPECT_EQ(board_->GetAdjcentFruitsR(4, 4, -3), board_->CubeAt(4, 3));
  // Seven tries from d = -7 go through the codes -6 to 0. None of them is a direction, so the
  // search ends before it would reach left.
  EXPECT_EQ(board_->GetAdjcentFruitsR(4, 4, -7), nullptr);
}

TEST_F(PowersTest, RandomFruitAvoidsPowerPiecesAndFallsBackToTheList) {
  OpenDead();
  // Leaves a single ordinary piece, at (6, 5), so that the random choice has only one possible
  // answer and the test does not depend on the seed.
  for (int x = 0; x < board_->row; ++x)
    for (int y = 0; y < board_->colum; ++y)
      if (board_->CubeAt(x, y) != nullptr && !(x == 6 && y == 5))
        board_->CubeAt(x, y)->ChangeToPowerCube(GameCube::POWER_BOMB);
  // Both start outside the board, so the checks below show that the call wrote the cell back.
  int x = -1, y = -1;
  GameCube* c = board_->GetARandomFruit(x, y);
  ASSERT_EQ(c, board_->CubeAt(6, 5));
  EXPECT_EQ(x, 6);
  EXPECT_EQ(y, 5);
  board_->CubeAt(6, 5)->ChangeToPowerCube(GameCube::POWER_BOMB);
  EXPECT_EQ(board_->GetARandomFruit(x, y), nullptr);
  EXPECT_EQ(board_->GetARandomFruitR() != nullptr, true) << "power pieces are fruits here";
}

TEST_F(PowersTest, FlightCountersFollowStartsAndLandings) {
  OpenDead();
  // The flag falls with the first landing although one flight is still counted, and
  // HavePowerFlying is then false with a count of 1. Code that waits for all flights cannot rely
  // on it alone.
  board_->stage3PowerFlag = true;
  board_->NotifyCubePowerFlyStarted();
  board_->NotifyCubePowerFlyStarted();
  EXPECT_EQ(board_->flyingCubePowerCount, 2);
  board_->NotifyCubePowerFlyStopped();
  EXPECT_EQ(board_->flyingCubePowerCount, 1);
  EXPECT_FALSE(board_->stage3PowerFlag);
  EXPECT_FALSE(board_->HavePowerFlying());
}

// ---- splash time ----

TEST_F(PowersTest, SplashTimeWithThreeMovesFiresThreeBulletsThenWins) {
  OpenDead();
  StageManager::GetInstance()->SetStageMoves(3);
  board_->NotifySplashTimeStart();
  // One frame is enough for the whole volley: each remaining move becomes a bullet, so 3 moves
  // give 3 bullets and the move count drops to 0 before any of them lands.
  Step(1);
  int bullets = 0;
  platform::GameObject* panel = board_->_powerPanel.get();
  for (int k = 0; k < panel->childCount(); ++k)
    if (panel->GetChild(k)->GetComponent<SplashTimeBulletScript>() != nullptr) {
      ++bullets;
      EXPECT_EQ(panel->GetChild(k)->name(), "powerTag");
    }
  EXPECT_EQ(bullets, 3);
  EXPECT_EQ(Moves(), 0);
  for (int i = 0; i < 2000 && view_.victories == 0; ++i) Step(1);
  EXPECT_EQ(view_.victories, 1);
  EXPECT_FALSE(board_->Splashing());
  EXPECT_EQ(Moves(), 0);
}

TEST_F(PowersTest, SplashTimeVolleyWaitsWhilePowersRun) {
  OpenDead();
  StageManager::GetInstance()->SetStageMoves(3);
  // Any child of this name on the power panel stands for a power still running and holds the
  // volley back. The bullets carry the same name.
  board_->_powerPanel->scene().CreateObject("powerTag", board_->_powerPanel.get());
  platform::GameObject* tag = board_->_powerPanel->FindChild("powerTag");
  board_->NotifySplashTimeStart();
  Step(150);
  // After 150 frames no move has been spent, though without the tag the volley leaves within a
  // frame.
  EXPECT_EQ(Moves(), 3);
  // Removed at once and not at the end of a frame, so the hold is lifted before the next step.
  platform::DestroyImmediate(tag);
  Step(100);
  EXPECT_EQ(Moves(), 0);
}

TEST_F(PowersTest, MetTargetWithMovesLeftRunsSplashTimeBeforeTheWin) {
  OpenDead();
  StageManager::GetInstance()->SetStageMoves(3);
  board_->GameVictoryPending();
  bool splashed = false;
  for (int i = 0; i < 3000 && view_.victories == 0; ++i) {
    Step(1);
    // Latched in the loop, because splash time is already over again when the victory is reported.
    splashed = splashed || board_->Splashing();
  }
  EXPECT_TRUE(splashed);
  EXPECT_EQ(view_.victories, 1);
  EXPECT_EQ(Moves(), 0);
}

// With no moves to turn into bullets there is no splash time, and the win is reported within 11
// frames.
TEST_F(PowersTest, MetTargetWithoutMovesWinsAtOnce) {
  OpenDead();
  StageManager::GetInstance()->SetStageMoves(0);
  board_->GameVictoryPending();
  Step(11);
  EXPECT_EQ(view_.victories, 1);
  EXPECT_FALSE(board_->Splashing());
}

// ---- pictures ----

// The board drawn mid-power differs from the board before it fired. With
// BRIMVALE_SHOTS set to a folder the pictures are kept there to be looked at.
TEST_F(PowersTest, MidPowerScreenshotsShowTheEffects) {
  struct Case {
    const char* name;
    int kind;
    int frames;  // after the piece's death
  };
  const Case cases[] = {{"row_strike", GameCube::POWER_DESTROY_ROW, 6},
                        {"bomb", GameCube::POWER_BOMB, 3},
                        {"super_beam", GameCube::POWER_DESTROY_THIS_TYPE, 8}};
  const char* keep = std::getenv("BRIMVALE_SHOTS");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenDead();
    GameCube* piece = PlacePower(4, 3, c.kind);
    board_->ResetBackgroundBlockFlags();
    platform::HeadlessRunner runner(*engine_);
    // Writes the picture, reads it back and returns its bytes. Without a folder to keep it in, the
    // file is deleted again, so the comparison works on the bytes and not on the files.
    auto shot = [&](const std::string& suffix) {
      const auto dir = keep != nullptr ? std::filesystem::path(keep)
                                       : std::filesystem::path(::testing::TempDir());
      const auto path = dir / ("power_" + std::string(c.name) + suffix + ".png");
      EXPECT_TRUE(runner.Screenshot(path.string()));
      std::ifstream in(path, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (keep == nullptr) std::filesystem::remove(path);
      return bytes;
    };
    // Taken after the power piece is in place, so that a difference comes from the strike and not
    // from the changed piece.
    const std::string before = shot("_before");
    platform::Ref<GameCube> ref(piece);
    piece->DestroyMe(0);
    // Runs until the piece is really gone, 40 frames at most, so that `frames` counts from its
    // death and the picture catches the effect midway.
    for (int i = 0; i < 40 && ref; ++i) runner.Run(1);
    ASSERT_FALSE(ref);
    runner.Run(c.frames);
    const std::string during = shot("");
    // An empty or broken file would also differ from the first picture, so a minimum size is asked
    // for before the two are compared.
    ASSERT_GT(during.size(), 1000u);
    EXPECT_NE(during, before);
  }
}

TEST_F(PowersTest, SplashTimeScreenshotShowsTheBulletsComingDown) {
  OpenDead();
  StageManager::GetInstance()->SetStageMoves(4);
  platform::HeadlessRunner runner(*engine_);
  const char* keep = std::getenv("BRIMVALE_SHOTS");
  const auto dir =
      keep != nullptr ? std::filesystem::path(keep) : std::filesystem::path(::testing::TempDir());
  const auto path = dir / "power_splash_time.png";
  board_->NotifySplashTimeStart();
  // Six frames leave the bullets of the 4 moves still in flight. Only the file's size is checked,
  // so the content has to be judged by eye.
  runner.Run(6);
  EXPECT_TRUE(runner.Screenshot(path.string()));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  if (keep == nullptr) std::filesystem::remove(path);
}

}  // namespace

/*
 * Takes destroyed pieces off the board and refills their columns; rows count upward, so falling
 * lowers the row number. A destroyed piece reports through NotifyCubeDestroyed or its Ex1 form,
 * which settle the background and call RemoveDeadCube; that clears the records of the piece and
 * starts FallOneLevel on the hole. FallNLevel does the same for several rows at once, after a
 * piece is freed from its chain or ice. Both falls stop at blockers and let BirthAt add pieces
 * where the column is open to the top. The slide queries at the end only read the board.
 */
#include <algorithm>
#include <string>

#include "board/GameEngine.h"
#include "pieces/CubeImageButton.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Sprite.h"
#include "stages/StageManager.h"
#include "ui/game/GameView.h"

// Holes left by destroyed pieces: the column above falls straight down and
// new pieces are born above the top edge.

namespace {

// Only the mud trap pins a piece by itself; a piece trapped in another way still falls unless
// IsImmovableCube holds it.
bool Movable(const GameCube& c) {
  if (c._trapped && c._trappedType == GameCube::TRAPPED_TYPE_IN_MUD) return false;
  return !GameEngine::IsImmovableCube(c);
}

bool ChainCode(const StageManager* s, int x, int y, bool tchain) {
  return s->BackgroundBlockChain(x, y) || s->BackgroundBlockDChain(x, y) ||
         (tchain && s->BackgroundBlockTChain(x, y));
}

// Bugs, pigs and flowers (with mines and cases) leave the cell's background
// as it is; an object that carries no piece is none of them.
bool LeavesBackground(const GameCube* cube) {
  return cube != nullptr && (cube->IsBugCube() || cube->IsPigCube() || cube->IsFlowerCube());
}

}  // namespace

// The tchain flag decides whether triple chain codes stop a fall: FallOneLevel passes false,
// FallNLevel true. IsCubeBug covers more than bugs, since chained pieces, black holes and spread
// ice answer true as well.
bool GameEngine::IsFallBlocker(int x, int y, bool tchain) const {
  const StageManager* s = StageManager::GetInstance();
  return s->BackgroundBlockWall(x, y) || s->BackgroundBlockTrappedInMudFruit(x, y) ||
         ChainCode(s, x, y, tchain) || IsCubeBug(x, y);
}

void GameEngine::AddDestroyedScore(GameCube* cube) {
  if (cube == nullptr || cube->_deathReported) return;
  // Set before the view is looked up, so a piece reported twice scores once, and one reported
  // while there is no view does not score later.
  cube->_deathReported = true;
  if (GameView* view = GameView::GetInstance()) view->AddScore(cube->_fruitScore);
}

// One hit takes one layer. A cell with code 17, for example, goes through SetBackgroundMud1 and
// shows FruitBgMud2. The stage's code changes even when the cell has no block object. True means
// the hit was spent on mud, which keeps NotifyCubeDestroyed from turning the cell golden in the
// same hit.
bool GameEngine::PeelMud(int x, int y) {
  StageManager* stages = StageManager::GetInstance();
  platform::GameObject* block = _backgroundBlock.At(x, y).get();
  auto mudSprite = [&](const char* name, float alpha) {
    if (block == nullptr) return;
    if (auto* sprite = block->GetComponent<platform::Sprite>()) {
      sprite->spriteName = name;
      sprite->color.a = alpha;
    }
  };
  switch (stages->GetBackgroundBlockType(x, y)) {
    case 10:
      stages->SetBackgroundBlank(x, y);
      mudSprite("FruitBgMud1", 0);
      if (block != nullptr) platform::Destroy(block);
      return true;
    case 16:
      stages->SetBackgroundMud(x, y);
      mudSprite("FruitBgMud1", 1);
      return true;
    case 17:
      stages->SetBackgroundMud1(x, y);
      mudSprite("FruitBgMud2", 1);
      return true;
    case 18:
      stages->SetBackgroundMud2(x, y);
      mudSprite("FruitBgMud3", 1);
      return true;
    default:
      return false;
  }
}

// The fall comes last because FallOneLevel gives up while the cell still holds a piece. The piece
// must therefore be out of allCubes and the mirror first. The erase also sweeps out references
// whose piece is already gone.
void GameEngine::RemoveDeadCube(int xCo, int yCo, GameCube* cube) {
  AddDestroyedScore(cube);
  // A piece that already left the cell (it fell on) keeps no claim on it.
  if (cube != nullptr && _cubeData.At(xCo, yCo).get() == cube->gameObject())
    _cubeData.Set(xCo, yCo, nullptr);
  allCubes.erase(
      std::remove_if(allCubes.begin(), allCubes.end(),
                     [&](const platform::Ref<GameCube>& r) { return !r || r.get() == cube; }),
      allCubes.end());
  RemoveFalling(cube);
  NotifyDestroyCubes(xCo, yCo, cube);
  FallOneLevel(xCo, yCo);
}

void GameEngine::NotifyCubeDestroyed(int xCo, int yCo, GameCube* cube, int lastX, int lastY,
                                     bool checkWall) {
  _data.Set(xCo, yCo, 0);
  // The background hit belongs to the cell the piece was last in, which can differ from the cell
  // whose records are cleared. A last cell outside the board falls back to (xCo, yCo).
  if (lastX < 0 || lastX >= row || lastY < 0 || lastY >= colum) {
    lastX = xCo;
    lastY = yCo;
  }
  if (!LeavesBackground(cube) && OnBoard(lastX, lastY) && !PeelMud(lastX, lastY))
    SetBackgroundGolden(lastX, lastY);
  RemoveDeadCube(xCo, yCo, cube);
  if (checkWall) {
    CheckDestroyTypeWall(lastX - 1, lastY);
    CheckDestroyTypeWall(lastX + 1, lastY);
    CheckDestroyTypeWall(lastX, lastY - 1);
    CheckDestroyTypeWall(lastX, lastY + 1);
  }
  // Each destroyed piece sets the count back to 0, so in a run of them the pending check counts
  // from the latest one.
  _pendingCheckFrameIndex = 0;
  _pendingCheckIfCanSwitch = true;
}

void GameEngine::NotifyCubeDestroyedEx1(int xCo, int yCo, GameCube* cube, int lastX, int lastY,
                                        bool checkWall) {
  _data.Set(xCo, yCo, 0);
  // The last cell must be one of the board's: row and colum are past its edge.
  if (lastX < 0 || lastX >= row || lastY < 0 || lastY >= colum) {
    lastX = xCo;
    lastY = yCo;
  }
  // The result of PeelMud is ignored here: a cell without mud keeps its background instead of
  // turning golden.
  if (!LeavesBackground(cube) && OnBoard(lastX, lastY)) PeelMud(lastX, lastY);
  RemoveDeadCube(xCo, yCo, cube);
  if (checkWall) {
    CheckDestroyTypeWall(lastX - 1, lastY);
    CheckDestroyTypeWall(lastX + 1, lastY);
    CheckDestroyTypeWall(lastX, lastY - 1);
    CheckDestroyTypeWall(lastX, lastY + 1);
  }
  _pendingCheckFrameIndex = 0;
  _pendingCheckIfCanSwitch = true;
}

namespace {

// A new piece under the game panel, as the board building makes them.
GameCube* MakePiece(GameEngine& e) {
  platform::GameObject* panel = e._gamePanel.get();
  if (panel == nullptr) return nullptr;
  platform::GameObject* object = nullptr;
  GameCube* cube = nullptr;
  if (e.cubeTemplate) {
    object = panel->scene().Instantiate(e.cubeTemplate.get(), panel);
    cube = object->GetComponent<GameCube>();
  }
  // Taken when there is no template, or when its instance carries no GameCube. The piece is then
  // built by hand, so null is returned only without a panel.
  if (cube == nullptr) {
    object = panel->scene().CreateObject("GameCube", panel);
    platform::GameObject* background = panel->scene().CreateObject("Background", object);
    auto* sprite = background->AddComponent<platform::Sprite>();
    // The picture is 4 units smaller than the tile and leaves a gap between neighbours, while the
    // collider spans the whole tile.
    sprite->width = e.tileWidth - 4;
    sprite->height = e.tileHeight - 4;
    auto* collider = object->AddComponent<platform::BoxCollider>();
    collider->size = {e.tileWidth, e.tileHeight};
    object->AddComponent<CubeImageButton>();
    cube = object->AddComponent<GameCube>();
  }
  object->SetLocalScale({1, 1, 1});
  return cube;
}

}  // namespace

// One new piece for (r, y), entering above the highest piece on its way down.
static void BirthAt(GameEngine& e, int r, int y) {
  GameCube* cube = MakePiece(e);
  if (cube == nullptr) return;
  const int type = e.GenerateRandomType(r, y);
  float py = e.tileHeight * (static_cast<float>(e.row) + 0.5f) + 100.0f;
  // Stacks the new piece over the one just below it, so that two births in a column do not
  // overlap. With 9 rows of height 70, a first piece starts at 70 * 9.5 + 100 = 765; if the piece
  // below waits at 765, the next starts at 765 + 70 + 100 = 935. A piece below that is already on
  // the board counts as if at the top row's centre, 595, which gives 765 again.
  if (const GameCube* below = e.GetCubeWithTarget(r - 1, y);
      below != nullptr && below->gameObject() != nullptr) {
    py = std::max(below->gameObject()->localPosition().y,
                  e.tileHeight * (static_cast<float>(e.row) - 0.5f)) +
         e.tileHeight + 100.0f;
  }
  cube->gameObject()->SetLocalPosition({e.tileWidth * (static_cast<float>(y) + 0.5f), py, 0});
  cube->SetGameCoordinate(r, y);
  cube->StartMove(1);
  cube->SetCubeType(type, false);
  e.fallingCubes.emplace_back(cube);
  e.allCubes.emplace_back(cube);
  // Enters the piece in the mirror, where the next birth in this column looks for the piece below
  // it.
  e.NotifyCubeBirth(cube->gameObject(), type, r, y);
}

void GameEngine::FallOneLevel(int xCo, int yCo) {
  // A hole that holds a piece again needs no filling, and holes below the current window are left
  // alone.
  if (HaveCubeWithTargetExDestroying(xCo, yCo) || xCo < _currentWindowStartRow) return;
  StageManager* stages = StageManager::GetInstance();
  // block becomes the first blocker at or above the hole, and noBirth tells that an open cell lies
  // above it. With the hole in row 2, a blocker in row 5 and row 6 open, rows 3 and 4 fall but no
  // piece is born, since it could not pass row 5.
  int block = -1;
  bool noBirth = false;
  for (int i = xCo; i < row; ++i) {
    const bool blocker = IsFallBlocker(i, yCo, false);
    if (block < 0) {
      if (blocker) block = i;
    } else if (!blocker) {
      noBirth = true;
      break;
    }
  }
  // Walks upward from the hole, so the lower piece starts first and the one above follows it.
  for (int i = xCo + 1; i < row; ++i) {
    if (cubesTypeReflection.Get(i, yCo) <= 0) continue;
    GameCube* c = cubesScriptReflection.At(i, yCo).get();
    if (c == nullptr || c->_yCo != yCo || c->_xCo < xCo + 1 || c->_xCo >= row || !Movable(*c))
      continue;
    if (block >= 0) {
      // Pieces above the blocker rest on it and stay, as do those in cells with a chain code.
      if (c->_xCo > block || ChainCode(stages, c->_xCo, yCo, false)) continue;
      _data.Set(c->_xCo, yCo, 0);
    } else {
      _data.Set(c->_xCo, yCo, 0);
      _cubeData.Set(c->_xCo, yCo, nullptr);
    }
    c->FallOneLevel();
  }
  if (noBirth) return;
  int count = 0;
  for (int i = row - 1; i >= 0; --i) {
    // A chain counts here only while an object sits in its cell. An empty chained cell at the top
    // ends the run and can take the new piece.
    if (stages->BackgroundBlockWall(i, yCo) || CubeChain(i, yCo) || CubeDChain(i, yCo) ||
        stages->BackgroundBlockTrappedInMudFruit(i, yCo) || IsCubeBug(i, yCo))
      ++count;
    else
      break;
  }
  // The new piece goes under the blockers that close the top: with 9 rows and blockers in rows 7
  // and 8, count is 2 and r is 6. A negative r means the whole column is blocked.
  const int r = row - 1 - count;
  if (r < 0 || HaveCubeWithTarget(r, yCo)) return;
  BirthAt(*this, r, yCo);
}

void GameEngine::FallNLevel(int xCo, int yCo, int n) {
  if (n <= 0) return;
  if (HaveCubeWithTargetExDestroying(xCo, yCo) || xCo < _currentWindowStartRow) return;
  StageManager* stages = StageManager::GetInstance();
  int block = -1;
  bool noBirth = false;
  for (int i = xCo; i < row; ++i) {
    const bool blocker = IsFallBlocker(i, yCo, true);
    if (block < 0) {
      if (blocker) block = i;
    } else if (!blocker) {
      noBirth = true;
      break;
    }
  }
  // The loop runs over a copy, so changes to allCubes while a piece falls cannot invalidate it.
  const auto cubes = allCubes;
  for (const auto& ref : cubes) {
    GameCube* c = ref.get();
    if (c == nullptr || c->_yCo != yCo || c->_xCo <= xCo || !Movable(*c)) continue;
    if (block >= 0) {
      if (c->_xCo > block || ChainCode(stages, c->_xCo, yCo, true)) continue;
      _data.Set(c->_xCo, yCo, 0);
    } else {
      _data.Set(c->_xCo, yCo, 0);
      _cubeData.Set(c->_xCo, yCo, nullptr);
    }
    c->FallNLevel(n);
  }
  if (noBirth) return;
  int count = 0;
  for (int i = row - 1; i >= 0; --i) {
    if (stages->BackgroundBlockWall(i, yCo) || IsCubeBug(i, yCo) ||
        stages->BackgroundBlockTrappedInMudFruit(i, yCo) || ChainCode(stages, i, yCo, true))
      ++count;
    else
      break;
  }
  for (int i = 0; i < n; ++i) {
    // The n highest rows below the top blockers are filled from the bottom up, so each birth finds
    // the one beneath it. With 9 rows, n = 2 and one blocker at the top, r is 6 and then 7.
    const int r = row - n - count + i;
    if (r < 0 || HaveCubeWithTarget(r, yCo)) continue;
    BirthAt(*this, r, yCo);
  }
}

// Lets a freed piece drop into the open cells below it, with the column above following by the
// same distance. The cell's chain code must already be gone from the stage, or FallNLevel would
// take the cell as the blocker and move nothing above it.
void GameEngine::NotifyCubeIceNChained(int xCo, int yCo, int /*type*/, GameCube* cube) {
  if (xCo <= _currentWindowStartRow) return;
  auto freeCell = [&](int x) {
    return _data.Get(x, yCo) == 0 && !IsFallBlocker(x, yCo, true) && !HaveCubeWithTarget(x, yCo);
  };
  if (!freeCell(xCo - 1)) return;
  int k = 0;
  // With the piece in row 5, rows 4 and 3 free and row 2 taken, k is 2. The count ends at the
  // window's first row.
  for (int x = xCo - 1; x >= _currentWindowStartRow && freeCell(x); --x) ++k;
  // The freed piece must leave first, because the column's FallNLevel returns at once while a
  // piece is still recorded in (xCo, yCo).
  if (cube != nullptr) cube->FallNLevel(k);
  _data.Set(xCo, yCo, 0);
  FallNLevel(xCo, yCo, k);
}

void GameEngine::NotifyCubeNChained(int xCo, int yCo, int type, GameCube* cube) {
  NotifyCubeIceNChained(xCo, yCo, type, cube);
}

// ---- slides: queries only, nothing in play slides a piece sideways ----

bool GameEngine::SlideBlocked(int x, int y) const {
  const StageManager* s = StageManager::GetInstance();
  return s->BackgroundBlockWall(x, y) || s->BackgroundBlockTrappedInMudFruit(x, y) ||
         IsCubeBug(x, y) || s->BackgroundBlockMushroomAll(x, y);
}

// side -1: fed from the upper left, +1: from the upper right. The memo holds
// the answers of DoNotHaveCubesAbove per cell (-1 unknown), which the two
// queries ask of each other up the board.
bool GameEngine::CanSlideFrom(int x, int y, int side, std::vector<signed char>& memo) const {
  // The feeding cell is one row up and one column to the side, so the top row cannot be fed this
  // way. Each question about a cell moves at least one row up, which ends the recursion between
  // the two queries.
  const int sx = x + 1, sy = y + side;
  if (x < 0 || x > row - 2 || sy < 0 || sy >= colum || y < 0 || y >= colum) return false;
  if (SlideBlocked(x, y) || SlideBlocked(sx, sy)) return false;
  return !DoNotHaveCubesAboveMemo(sx, sy, memo);
}

bool GameEngine::DoNotHaveCubesAboveMemo(int x, int y, std::vector<signed char>& memo) const {
  // False also covers cells off the board, blocked or holding a free piece. These answers return
  // before the memo is touched, so its index stays in range.
  if (!OnBoard(x, y) || SlideBlocked(x, y) || HaveCubeWithTargetExChained(x, y)) return false;
  // Cells are stored row by row: with 7 columns, (2, 3) is entry 17. The vector is not resized
  // during the recursion, so this reference stays valid until the answer is written.
  signed char& known = memo[static_cast<std::size_t>(x * colum + y)];
  if (known >= 0) return known != 0;
  // The walk starts at the cell itself: a cell that its neighbours feed has
  // pieces coming as well.
  bool answer = true;
  for (int i = x; i < row; ++i) {
    if (SlideBlocked(i, y)) break;
    if (HaveCubeWithTargetExChained(i, y) || CanSlideFrom(i, y, -1, memo) ||
        CanSlideFrom(i, y, +1, memo)) {
      answer = false;
      break;
    }
  }
  known = answer ? 1 : 0;
  return answer;
}

bool GameEngine::CanSlideFromLeft(int x, int y) const {
  // Each outside query starts with a fresh memo, as answers go stale once a piece moves. The max
  // calls keep a negative size from becoming a huge unsigned one.
  std::vector<signed char> memo(static_cast<std::size_t>(std::max(row, 0) * std::max(colum, 0)),
                                -1);
  return CanSlideFrom(x, y, -1, memo);
}

bool GameEngine::CanSlideFromRight(int x, int y) const {
  std::vector<signed char> memo(static_cast<std::size_t>(std::max(row, 0) * std::max(colum, 0)),
                                -1);
  return CanSlideFrom(x, y, +1, memo);
}

bool GameEngine::DoNotHaveCubesAbove(int x, int y) const {
  std::vector<signed char> memo(static_cast<std::size_t>(std::max(row, 0) * std::max(colum, 0)),
                                -1);
  return DoNotHaveCubesAboveMemo(x, y, memo);
}

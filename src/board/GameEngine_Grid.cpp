/*
 * Keeps and reads the board's overlapping records of which piece is where: numbers in _data,
 * objects in _cubeData, the mirror pair cubesTypeReflection and cubesScriptReflection, and the
 * list allCubes. The Notify methods update some of these records and leave the rest to their
 * callers, so during a fall the records can disagree for a while. Most queries here read the
 * mirror or go through FindTarget, which takes the mirror or the list as _userCubesReflection
 * says. First coordinates are rows counted upward, second ones are columns.
 */
#include <algorithm>
#include <string>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "stages/StageManager.h"

using platform::GameObject;
using platform::Vec3;

namespace {

bool Immovable(const GameCube& c) { return GameEngine::IsImmovableCube(c); }

// Chains and black holes: a black hole is chained to its cell for good.
bool ChainedHere(const GameCube& c) { return c.IsChained() || c._blackHole; }

// IsImmovableCube leaves this case out, so callers that want only pieces free to move test both.
bool FixedTrapped(const GameCube& c) {
  return c._trapped && c._trappedType == GameCube::TRAPPED_TYPE_IN_MUD;
}

// Pieces the target queries count.
bool Targetable(const GameCube& c) {
  return !FixedTrapped(c) && !c.IsBugCube() && !c.IsPigCube() && !c.IsFlowerCube();
}

}  // namespace

bool GameEngine::IsImmovableCube(const GameCube& c) {
  return c.IsBugCube() || c.IsFlowerCube() || c.IsPigCube() || ChainedHere(c) || c.IsSpreadIce();
}

// The row x gives the height and the column y the horizontal place. The added half tile reaches
// the centre: with tiles 70 wide and scale 1, column 2 lies 175 to the right of the panel's
// origin.
Vec3 GameEngine::GetCubeWorldPosition(int x, int y) const {
  Vec3 scale(1, 1, 1);
  if (const GameObject* object = gameObject()) scale = object->localScale();
  Vec3 origin;
  if (_gamePanel) origin = _gamePanel->WorldPosition();
  return {origin.x + tileWidth * scale.x * (static_cast<float>(y) + 0.5f),
          origin.y + tileHeight * scale.y * (static_cast<float>(x) + 0.5f), -0.5f};
}

GameCube* GameEngine::CubeAt(int x, int y) const {
  const GameObject* object = _cubeData.At(x, y).get();
  if (object == nullptr) return nullptr;
  // The mirror usually names the object's piece, which spares the lookup.
  GameCube* mirror = cubesScriptReflection.At(x, y).get();
  // _cubeData decides: a mirror entry that belongs to another object is passed over, and the piece
  // is fetched from the object itself.
  if (mirror != nullptr && mirror->gameObject() == object) return mirror;
  return object->GetComponent<GameCube>();
}

void GameEngine::NotifyCubeTypeChanged(int xCo, int yCo, int t, GameCube* cube) {
  // The test keeps both records in step, as neither is written for a cell off the board.
  if (!OnBoard(xCo, yCo)) return;
  _data.Set(xCo, yCo, t);
  NotifyCubeTypeChangeReflection(xCo, yCo, t, cube);
}

void GameEngine::NotifyCubeTypeChangeReflection(int xCo, int yCo, int tType, GameCube* cube) {
  cubesTypeReflection.Set(xCo, yCo, tType);
  cubesScriptReflection.Set(xCo, yCo, cube);
}

// The mirror way looks at one cell and trusts its entry without comparing the piece's own
// coordinates; the list way searches by those coordinates and returns the first match. The flag
// handed to admit tells which way was taken.
template <class Admit>
static GameCube* FindTarget(const GameEngine& e, int x, int y, Admit admit) {
  if (e._userCubesReflection) {
    if (!e.OnBoard(x, y) || e.cubesTypeReflection.Get(x, y) <= 0) return nullptr;
    GameCube* c = e.cubesScriptReflection.At(x, y).get();
    return c != nullptr && admit(*c, true) ? c : nullptr;
  }
  for (const auto& ref : e.allCubes) {
    GameCube* c = ref.get();
    if (c != nullptr && c->_xCo == x && c->_yCo == y && admit(*c, false)) return c;
  }
  return nullptr;
}

bool GameEngine::HaveCubeWithTarget(int x, int y) const {
  return FindTarget(*this, x, y, [](const GameCube& c, bool) { return Targetable(c); }) != nullptr;
}

bool GameEngine::HaveCubeWithTargetExChained(int x, int y) const {
  return FindTarget(*this, x, y, [](const GameCube& c, bool) {
           return Targetable(c) && !ChainedHere(c) && !c.IsSpreadIce();
         }) != nullptr;
}

// Only the mirror way overlooks a piece waiting to be destroyed. In the list way it still counts
// until it leaves allCubes.
bool GameEngine::HaveCubeWithTargetExDestroying(int x, int y) const {
  return FindTarget(*this, x, y, [](const GameCube& c, bool mirror) {
           return Targetable(c) && !(mirror && c._pendingDestroy);
         }) != nullptr;
}

GameCube* GameEngine::GetCubeWithTarget(int x, int y) const {
  return FindTarget(*this, x, y, [](const GameCube& c, bool) { return Targetable(c); });
}

// The result is never below the centre of the top row: with 9 rows of height 70, a piece at 200
// gives 595 and one at 765 gives 765. Without a piece it is -1. GetCubePosYWithTargetEx gives the
// height unraised.
float GameEngine::GetCubePosYWithTarget(int x, int y) const {
  const GameCube* c = FindTarget(*this, x, y, [](const GameCube&, bool) { return true; });
  if (c == nullptr || c->gameObject() == nullptr) return -1;
  return std::max(c->gameObject()->localPosition().y,
                  tileHeight * (static_cast<float>(row) - 0.5f));
}

float GameEngine::GetCubePosYWithTargetEx(int x, int y) const {
  const GameCube* c = FindTarget(*this, x, y, [](const GameCube&, bool) { return true; });
  if (c == nullptr || c->gameObject() == nullptr) return -1;
  return c->gameObject()->localPosition().y;
}

// An empty cell is valid. Rows below the current window are not, even though they belong to the
// board.
bool GameEngine::IsValidXY(int x, int y) const {
  if (x < _currentWindowStartRow || x >= row || y < 0 || y >= colum) return false;
  StageManager* stages = StageManager::GetInstance();
  if (stages->BackgroundBlockWall(x, y) || stages->BackgroundBlockTrappedInMudFruit(x, y))
    return false;
  if (cubesTypeReflection.Get(x, y) > 0) {
    const GameCube* c = cubesScriptReflection.At(x, y).get();
    if (c != nullptr && Immovable(*c)) return false;
  }
  return true;
}

// Unlike IsValidXY this needs a piece in the cell, and one at rest: a piece that moves or waits
// for its destruction is refused.
bool GameEngine::CubeValid(int x, int y) const {
  if (!OnBoard(x, y)) return false;
  const GameCube* c = CubeAt(x, y);
  if (c == nullptr) return false;
  return !c->_moving && !c->_pendingDestroy && !FixedTrapped(*c) && !Immovable(*c);
}

// True for whatever IsImmovableCube holds in place, including chained pieces and spread ice. It
// reads the mirror even when _userCubesReflection is off.
bool GameEngine::IsCubeBug(int x, int y) const {
  if (!OnBoard(x, y) || cubesTypeReflection.Get(x, y) <= 0) return false;
  const GameCube* c = cubesScriptReflection.At(x, y).get();
  return c != nullptr && Immovable(*c);
}

bool GameEngine::IsFixedTrappedFruit(int x, int y) const {
  if (!OnBoard(x, y) || cubesTypeReflection.Get(x, y) <= 0) return false;
  const GameCube* c = cubesScriptReflection.At(x, y).get();
  return c != nullptr && FixedTrapped(*c);
}

// The stage's code alone is not enough; an object must sit in the cell as well.
bool GameEngine::CubeChain(int x, int y) const {
  return StageManager::GetInstance()->BackgroundBlockChain(x, y) && _cubeData.At(x, y);
}

bool GameEngine::CubeDChain(int x, int y) const {
  return StageManager::GetInstance()->BackgroundBlockDChain(x, y) && _cubeData.At(x, y);
}

namespace {
bool OpenCell(const GameEngine& e, int x, int y) {
  return !StageManager::GetInstance()->BackgroundBlockWall(x, y) && !e.IsCubeBug(x, y) &&
         !e.IsFixedTrappedFruit(x, y);
}
}  // namespace

// The highest row with an open cell in at least one column, or 0 when no cell is open.
int GameEngine::GetToppestRow() const {
  for (int x = row - 1; x >= 0; --x)
    for (int y = 0; y < colum; ++y)
      if (OpenCell(*this, x, y)) return x;
  return 0;
}

bool GameEngine::CanTouchToppestRow(int y) const {
  int top = 0;
  for (int x = row - 1; x >= 0; --x) {
    if (OpenCell(*this, x, y)) {
      top = x;
      break;
    }
  }
  // No column can exceed the board's highest open row, so this amounts to equality. If row 8 is
  // walled except in column 3, the board's top is 8; column 3 reaches it, while column 0 stops at
  // 7 at best.
  return top >= GetToppestRow();
}

std::string GameEngine::GetCubeTypeStringEx(int x, int y) const {
  const GameCube* c = CubeAt(x, y);
  return c == nullptr ? "F" : std::to_string(c->GetCubeType());
}

// Puts the three records side by side for tracing: _data, the object's piece, the mirror. An empty
// cell reads 0:F:0, while 0:F:4 shows a mirror that still holds a type the other two have dropped.
std::string GameEngine::GetCubeType(int x, int y) const {
  return std::to_string(_data.Get(x, y)) + ":" + GetCubeTypeStringEx(x, y) + ":" +
         std::to_string(cubesTypeReflection.Get(x, y));
}

bool GameEngine::HasCubeObject(int x, int y) const { return static_cast<bool>(_cubeData.At(x, y)); }

void GameEngine::DebugColum(int c) const {
  for (int x = 0; x < row; ++x) {
    Trace("DebugColum " + std::to_string(x) + " _data=" + std::to_string(_data.Get(x, c)));
    Trace("DebugColum " + std::to_string(x) + " _cubeData=" + GetCubeTypeStringEx(x, c));
  }
}

// ---- mirror bookkeeping ----

void GameEngine::NotifyCubeBirth(GameObject* object, int cubeType, int xCo, int yCo) {
  cubesTypeReflection.Set(xCo, yCo, cubeType);
  cubesScriptReflection.Set(xCo, yCo,
                            object != nullptr ? object->GetComponent<GameCube>() : nullptr);
}

void GameEngine::NotifyMoveCubes(int lastX, int lastY, GameCube* cube, int cubeType, int xCo,
                                 int yCo) {
  // The old cell is cleared only while it still names this piece. If the piece from above has
  // already been entered there, clearing would wipe out the newcomer. A negative last cell means
  // there is no old entry to clear.
  if (lastX >= 0 && lastY >= 0 && cubesTypeReflection.Get(lastX, lastY) > 0 &&
      cubesScriptReflection.At(lastX, lastY).get() == cube) {
    cubesTypeReflection.Set(lastX, lastY, 0);
    cubesScriptReflection.Set(lastX, lastY, nullptr);
  }
  cubesTypeReflection.Set(xCo, yCo, cubeType);
  cubesScriptReflection.Set(xCo, yCo, cube);
}

void GameEngine::NotifyDestroyCubes(int xCo, int yCo, GameCube* cube) {
  // The same guard protects a piece that has taken over the cell since.
  if (cubesTypeReflection.Get(xCo, yCo) >= 1 && cubesScriptReflection.At(xCo, yCo).get() == cube) {
    cubesTypeReflection.Set(xCo, yCo, 0);
    cubesScriptReflection.Set(xCo, yCo, nullptr);
  }
}

// Gives up the object's claim on the cell but leaves _data and the mirror, so mirror queries still
// find the piece until it is entered elsewhere.
void GameEngine::NotifyFalling(int xCo, int yCo, GameCube* cube) {
  if (!OnBoard(xCo, yCo)) return;
  if (cube != nullptr && _cubeData.At(xCo, yCo).get() == cube->gameObject())
    _cubeData.Set(xCo, yCo, nullptr);
}

void GameEngine::NotifyDestroying(int xCo, int yCo, GameCube* /*cube*/) {
  // The mark replaces the type in _data only; NotifyCubeDestroyed later writes 0 over it.
  _data.Set(xCo, yCo, GAME_CUBE_DESTROYING);
}

// Takes out one entry and does nothing when the piece is not listed. AddFalling does not look for
// duplicates, so a piece added twice needs two removals.
void GameEngine::RemoveFalling(GameCube* cube) {
  auto it = std::find_if(fallingCubes.begin(), fallingCubes.end(),
                         [&](const platform::Ref<GameCube>& r) { return r.get() == cube; });
  if (it != fallingCubes.end()) fallingCubes.erase(it);
}

void GameEngine::AddFalling(GameCube* cube) { fallingCubes.emplace_back(cube); }

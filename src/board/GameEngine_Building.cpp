/*
 * Builds a stage's board from the block codes StageManager holds for each cell: background blocks,
 * floor tiles, the border strips round the playing area, and then the cubes. In the grids x is the
 * row, counted from the bottom, and y is the column, so x drives the vertical position and y the
 * horizontal one. The row and column counts must be set before the grids are allocated, and the
 * background is built by GenerateGameBackground, which fills the floor on its way. The codes are
 * also working state: GenerateCube and GamePostInit swap some starting codes for background ones
 * as they go.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/GameEngine.h"
#include "pieces/CubeImageButton.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "stages/StageData.h"
#include "stages/StageManager.h"
#include "ui/game/GameView.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// The strip placement in GenerateGameTileBackground repeats this size as a literal 5, and as 10
// for two ends, so a new thickness has to be changed there too.
constexpr float kBorderThickness = 5.0f;
constexpr int kFloorDepth = 2;
constexpr int kBlockDepth = 4;
constexpr int kBorderDepth = 6;

// Cells with these codes get no floor tile and count as outside the playing area when border
// strips are laid. Codes 71 to 79 are in the range although GenerateCube has black hole cases for
// them.
bool IsSingleWallCode(int v) { return v == 1 || v == 9 || (v >= 71 && v <= 79); }

StageManager* Stages() { return StageManager::GetInstance(); }

// Asks the manager afresh on each call, so the answer can differ once a SetBackground call has
// changed the cell.
int Code(int x, int y) { return Stages()->GetBackgroundBlockType(x, y); }

// Returns null for a code without a picture, which makes GenerateGameBackground drop the block.
// Codes share a picture when they differ only in what starts on the cell: 10, 22 and 27 look the
// same, but 27 also makes GenerateCube place a type 26 cube.
const char* BlockSprite(int code) {
  switch (code) {
    case 8:
      return "CubeMushroom";
    case 34:
      return "CubeMushroomMud";
    case 35:
      return "CubeMushroomMud1";
    case 36:
      return "CubeMushroomMud2";
    case 19:
      return "CubeMushroom1";
    case 38:
      return "CubeMushroom1Mud";
    case 39:
      return "CubeMushroom1Mud1";
    case 40:
      return "CubeMushroom1Mud2";
    case 20:
      return "CubeMushroom2";
    case 42:
      return "CubeMushroom2Mud";
    case 43:
      return "CubeMushroom2Mud1";
    case 44:
      return "CubeMushroom2Mud2";
    case 1:
    case 9:
      return "FruitBg3";
    case 10:
    case 22:
    case 27:
      return "FruitBgMud1";
    case 16:
    case 23:
    case 28:
      return "FruitBgMud2";
    case 17:
    case 24:
    case 29:
    case 18:
    case 25:
    case 30:
      return "FruitBgMud3";
    default:
      return nullptr;
  }
}

// On these stages kind 4 is turned into type 31, so code that compares kinds has to treat the two
// as one.
bool IsEggStage() {
  return Stages()->StageMode() == StageManager::STAGE_MODE_EGG || Stages()->IsGatherEgg();
}

}  // namespace

// Clones the block template when there is one and otherwise starts from an empty object, so the
// sprite may have to be added. The bottom left pivot makes pos the tile's corner, and it is also
// the point a border strip turns about.
GameObject* GameEngine::MakeTileChild(GameObject* parent, const std::string& name,
                                      const std::string& sprite, Vec3 pos, float w, float h,
                                      int depth) {
  platform::Scene& scene = parent->scene();
  GameObject* object = backgroundBlockTemplate
                           ? scene.Instantiate(backgroundBlockTemplate.get(), parent)
                           : scene.CreateObject(name, parent);
  object->SetName(name);
  object->SetLocalPosition(pos);
  object->SetDepth(depth);
  auto* s = object->GetComponent<platform::Sprite>();
  if (s == nullptr) s = object->AddComponent<platform::Sprite>();
  s->spriteName = sprite;
  s->pivot = platform::Pivot::BottomLeft;
  s->width = w;
  s->height = h;
  return object;
}

void GameEngine::GenerateGameBackground() {
  // The tile grid has to be sized first, because GenerateGameTileBackground stores its sprites in
  // it.
  _backgroundTileBlockSprite.Allocate(row, colum);
  GenerateGameTileBackground();
  if (_backgroundPanel2) _backgroundPanel2->SetActive(true);
  _backgroundBlock.Allocate(row, colum);
  backgroundBlockDestroyFlag.Allocate(row, colum);
  shadowRowFlag.assign(static_cast<std::size_t>(row), false);
  shadowColumFlag.assign(static_cast<std::size_t>(colum), false);
  GameObject* panel = _backgroundPanel.get();
  if (panel == nullptr) return;
  for (int x = 0; x < row; ++x) {
    for (int y = 0; y < colum; ++y) {
      // The cell in row 2, column 3 has its corner at 3 tile widths across and 2 tile heights up.
      const Vec3 corner(tileWidth * static_cast<float>(y), tileHeight * static_cast<float>(x), 1);
      if (testCube) {
        GameObject* label = panel->scene().CreateObject(
            "test" + std::to_string(x) + "_" + std::to_string(y), panel);
        label->SetLocalPosition({corner.x, corner.y, -4});
        auto* l = label->AddComponent<platform::Label>();
        l->text = std::to_string(x) + "," + std::to_string(y);
        l->fontSize = 48.0f / 4.0f;
      }
      const int code = Code(x, y);
      const char* sprite = BlockSprite(code);
      GameObject* block = MakeTileChild(panel, "BackgroundBlock", sprite ? sprite : "", corner,
                                        tileWidth, tileHeight, kBlockDepth);
      _backgroundBlock.Set(x, y, block);
      if (sprite == nullptr) {
        block->SetAlpha(0.0f);
        platform::Destroy(block);
        continue;
      }
      // A wall block starts invisible and is 4 units larger than its cell. Moved back by 2, it
      // overlaps each side by 2: with a width of 70 it spans from -2 to 72.
      if (code == 1 || code == 9) {
        auto* s = block->GetComponent<platform::Sprite>();
        s->width = tileWidth + 4;
        s->height = tileHeight + 4;
        block->SetLocalPosition({corner.x - 2, corner.y - 2, 1});
        block->SetAlpha(0.0f);
        // Only walls enclosed by the playing area keep their block; those joined to the board's
        // edge are dropped.
        if (IsWallOnBorder(x, y)) platform::Destroy(block);
      }
    }
  }
}

// True on the edge itself, or when one of the four straight lines to the edge crosses nothing but
// walls. A path of walls that bends does not count. The cell's own code is not tested, so the
// caller must know it is a wall.
bool GameEngine::IsWallOnBorder(int x, int y) const {
  if (x == 0 || y == 0 || x == row - 1 || y == colum - 1) return true;
  auto straight = [&](int dx, int dy) {
    for (int i = x + dx, j = y + dy; i >= 0 && j >= 0 && i < row && j < colum; i += dx, j += dy)
      if (!IsSingleWallCode(Code(i, j))) return false;
    return true;
  };
  return straight(-1, 0) || straight(1, 0) || straight(0, -1) || straight(0, 1);
}

// The board test comes first, so neighbours beyond the edge can be passed in and Code is not asked
// about them.
bool GameEngine::NotValidCube(int x, int y) const {
  return !OnBoard(x, y) || IsSingleWallCode(Code(x, y));
}

void GameEngine::GenerateGameTileBackground() {
  // Without a tile panel the floor goes into the background panel, and DestroyGameBackground then
  // removes it together with the blocks.
  GameObject* panel = _tilePanel ? _tilePanel.get() : _backgroundPanel.get();
  if (panel == nullptr) return;
  for (int x = 0; x < row; ++x) {
    for (int y = 0; y < colum; ++y) {
      if (IsSingleWallCode(Code(x, y))) continue;
      GameObject* tile =
          MakeTileChild(panel, "FruitBg2", "FruitBg2",
                        {tileWidth * static_cast<float>(y), tileHeight * static_cast<float>(x), 1},
                        tileWidth, tileHeight, kFloorDepth);
      _backgroundTileBlockSprite.Set(x, y, tile->GetComponent<platform::Sprite>());
    }
  }
  // Border strips run clockwise around the valid area. For each side: the
  // outward step, the step along the strip (start to end), the placement
  // and the rotation.
  struct Side {
    const char* name;
    int ox, oy;  // outward neighbour (row, column)
    int ax, ay;  // along the strip, start to end
  };
  // The order is fixed: the switch below picks placement by index, and even indices are the
  // horizontal sides, whose length comes from the tile width.
  const Side sides[4] = {{"topBoarder", 1, 0, 0, 1},
                         {"rightBoarder", 0, 1, -1, 0},
                         {"bottomBoarder", -1, 0, 0, -1},
                         {"leftBoarder", 0, -1, 1, 0}};
  const float tw = tileWidth, th = tileHeight;
  for (int x = 0; x < row; ++x) {
    for (int y = 0; y < colum; ++y) {
      if (NotValidCube(x, y)) continue;
      for (int s = 0; s < 4; ++s) {
        const Side& side = sides[s];
        if (!NotValidCube(x + side.ox, y + side.oy)) continue;
        // Names the shape of one strip end, sign -1 for the start and 1 for the end. 3 is an inner
        // corner, where the cell diagonally ahead is valid; 2 is an outer corner, where the next
        // cell along is not valid; 1 runs straight on. The diagonal is tested first, so it wins
        // when both hold. A valid cell with no valid cells around it gets TileBorder_2_2 on all
        // four sides.
        auto kindAt = [&](int sign) {
          const int bx = x + sign * side.ax, by = y + sign * side.ay;
          if (!NotValidCube(bx + side.ox, by + side.oy)) return 3;
          if (NotValidCube(bx, by)) return 2;
          return 1;
        };
        const int a = kindAt(-1), b = kindAt(1);
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        Vec3 pos;
        float rot = 0;
        // Each strip starts 5 units before its cell corner and turns about that point, so its
        // length follows the clockwise direction and its thickness points outward. At 270 degrees,
        // for example, the right strip starts 5 above the upper right corner and runs down.
        switch (s) {
          case 0:
            pos = {tw * fy - 5, th * (fx + 1), 1};
            rot = 0;
            break;
          case 1:
            pos = {tw * (fy + 1), th * (fx + 1) + 5, 1};
            rot = 270;
            break;
          case 2:
            pos = {tw * (fy + 1) + 5, th * fx, 1};
            rot = 180;
            break;
          default:
            pos = {tw * fy, th * fx - 5, 1};
            rot = 90;
            break;
        }
        const std::string name =
            std::string(side.name) + std::to_string(x) + "_" + std::to_string(y);
        // The extra 10 is 5 past each end, which lets strips meet at the corners: a tile width of
        // 70 gives a strip of 80.
        const float length = (s % 2 == 0 ? tw : th) + 10;
        GameObject* strip =
            MakeTileChild(panel, name, "TileBorder_" + std::to_string(a) + "_" + std::to_string(b),
                          pos, length, kBorderThickness, kBorderDepth);
        strip->SetLocalEulerAngles({0, 0, rot});
      }
    }
  }
}

void GameEngine::DestroyGameBackground() {
  if (_backgroundPanel2) _backgroundPanel2->SetActive(false);
  auto clear = [](GameObject* panel) {
    if (panel == nullptr) return;
    while (panel->childCount() > 0) platform::DestroyImmediate(panel->GetChild(0));
  };
  clear(_backgroundPanel.get());
  DestroyGameTileBackground();
}

// The loop takes child 0 until none is left, so it ends only because DestroyImmediate removes the
// child before it returns. A delayed destroy would leave the count unchanged.
void GameEngine::DestroyGameTileBackground() {
  if (GameObject* panel = _tilePanel.get())
    while (panel->childCount() > 0) platform::DestroyImmediate(panel->GetChild(0));
}

// The four grids are sized together so that one pair of coordinates is valid in all of them.
void GameEngine::AllocateGrids() {
  _data.Allocate(row, colum);
  _cubeData.Allocate(row, colum);
  cubesTypeReflection.Allocate(row, colum);
  cubesScriptReflection.Allocate(row, colum);
}

// Resets the cube bookkeeping for a new fill. allCubes has to be emptied because GetCubeTypeEx1
// returns the first cube it finds at a cell, and a leftover entry would hide the new one.
void GameEngine::InitCubeData() {
  AllocateGrids();
  birthQueue.clear();
  fallingCubes.clear();
  allCubes.clear();
  _gameInitIndexX = 0;
  _gameInitIndexY = 0;
  _gameInitFrameIndex = 0;
  _pressedX = -1;
  _pressedY = -1;
  ResetMoveState();
}

// Folds an empty cell, stored as 0, into the same -1 as a cell off the board, so callers have one
// value for no cube.
int GameEngine::GetCubeTypeEx(int xCo, int yCo) const {
  if (!OnBoard(xCo, yCo)) return -1;
  const int t = _data.Get(xCo, yCo);
  return t == 0 ? -1 : t;
}

// Looks the cell up through the cubes themselves instead of the _data grid, at the cost of a scan
// of the list. References that have gone null are skipped.
int GameEngine::GetCubeTypeEx1(int xCo, int yCo) const {
  if (!OnBoard(xCo, yCo)) return -1;
  for (const auto& ref : allCubes) {
    const GameCube* cube = ref.get();
    if (cube != nullptr && cube->_xCo == xCo && cube->_yCo == yCo) return cube->GetCubeType();
  }
  return -1;
}

int GameEngine::DrawKind(int xCo, int yCo, bool notEggKind) {
  platform::Random& rng = platform::Random::Current();
  // The upper limit of 7 also keeps the allowed array below from overflowing.
  const int kinds = std::clamp(_cubeTypeCount, 1, 7);
  const bool egg = IsEggStage();
  int below = -1, left = -1;
  // During the first fill a kind is barred when it would make three in a line with the two cells
  // below or the two to the left. The other directions are not looked at, so this counts on those
  // cells being filled earlier.
  if (_gameState == GAME_STATE_INIT) {
    auto typeAt = [&](int x, int y) {
      const int v = GetCubeTypeEx1(x, y);
      // Eggs are stored as 31 but drawn as 4; without mapping them back, two eggs would not bar a
      // third.
      return egg && v == 31 ? 4 : v;
    };
    const int b1 = typeAt(xCo - 1, yCo), b2 = typeAt(xCo - 2, yCo);
    const int l1 = typeAt(xCo, yCo - 1), l2 = typeAt(xCo, yCo - 2);
    // Two missing neighbours are both -1, which gives -1 and bars nothing.
    below = b1 == b2 ? b1 : -1;
    left = l1 == l2 ? l1 : -1;
  }
  int t = rng.RangeInclusive(1, kinds);
  if (t == below || t == left || (notEggKind && t == 4)) {
    // Draw among the kinds that are allowed instead of redrawing until one
    // comes up: with one kind only, the redraw would never end.
    int allowed[7];
    int count = 0;
    for (int k = 1; k <= kinds; ++k)
      if (k != below && k != left && !(notEggKind && k == 4)) allowed[count++] = k;
    // With kinds 1 to 5, below 2 and left 5, a drawn 2 is replaced by one of 1, 3 and 4. If
    // nothing is allowed, the first draw stands, even though it is a barred kind.
    if (count > 0) t = allowed[rng.Range(0, count)];
  }
  return t;
}

int GameEngine::GenerateRandomType(int xCo, int yCo) {
  int t = DrawKind(xCo, yCo, false);
  if (_gameState != GAME_STATE_INIT && Stages()->StageMode() == StageManager::STAGE_MODE_DIAMOND &&
      xCo == Stages()->GetToppestRow()) {
    // New diamonds come only while the two counts together are under the target. With none counted
    // in _currentDiamondNum the diamond is certain; otherwise the chance is 1 in 20. With a target
    // of 3 and counts of 1 and 1, one more may still come.
    if (_currentDiamondNum + Stages()->DiamondNum() < Stages()->TargetDiamondNum()) {
      if (_currentDiamondNum == 0 || platform::Random::Current().RangeInclusive(0, 19) == 1) {
        t = 100;
        ++_currentDiamondNum;
      }
    }
  }
  if (t == 4 && IsEggStage()) t = 31;
  return t;
}

void GameEngine::GenerateDiamondPos() {
  // Draw among the top row's admissible columns; a row without one would
  // otherwise be redrawn for ever.
  const int top = row - 1;
  int allowed[16];
  int count = 0;
  for (int c = 0; c < colum && count < 16; ++c) {
    const int v = Code(top, c);
    if (v == 10 || v == 0 || v == 11 || v == 12) allowed[count++] = c;
  }
  // -1 matches no column, so GenerateCube then places no diamond by position.
  _nextDiamondPos = count > 0 ? allowed[platform::Random::Current().Range(0, count)] : -1;
  Trace("GenerateDiamondPos " + std::to_string(_nextDiamondPos));
}

void GameEngine::GenerateGatherType() {
  // Three different kinds drawn from those the stage has; with fewer than
  // three kinds the remaining slots stay 0 rather than redrawing for ever.
  platform::Random& rng = platform::Random::Current();
  // A drawn kind leaves the pool, which is what keeps the slots different. With two kinds the
  // result might be 2, 1, 0.
  std::vector<int> pool;
  for (int k = 1; k <= std::max(_cubeTypeCount, 0); ++k) pool.push_back(k);
  int* slots[3] = {&gatherType1, &gatherType2, &gatherType3};
  for (int* slot : slots) {
    *slot = 0;
    if (pool.empty()) continue;
    const int i = rng.Range(0, static_cast<int>(pool.size()));
    *slot = pool[static_cast<std::size_t>(i)];
    pool.erase(pool.begin() + i);
  }
}

int GameEngine::GetGatherType(int index) const {
  switch (index) {
    case 1:
      return gatherType1;
    case 2:
      return gatherType2;
    case 3:
      return gatherType3;
    default:
      return 0;
  }
}

// The type is settled in steps, each able to override the one before: random draw, diamond
// position, training layout, block code, and last the egg swap. Wall cells return with their _data
// entry untouched, while cells that hold no fruit get 0.
void GameEngine::GenerateCube(int xCo, int yCo) {
  StageManager* stages = Stages();
  const int code = Code(xCo, yCo);
  if (StageManager::IsBlockWallCode(code)) return;
  if (StageManager::IsNoFruitCode(code)) {
    _data.Set(xCo, yCo, 0);
    return;
  }
  int type = GenerateRandomType(xCo, yCo);
  if (stages->StageMode() == StageManager::STAGE_MODE_DIAMOND && xCo == row - 1 &&
      yCo == _nextDiamondPos) {
    type = 100;
    Trace("===== Generate a diamond!");
    ++_currentDiamondNum;
  }
  const int stage = GameView::GetInstance() ? GameView::GetInstance()->stage : CurrentStageNumber();
  // The layout covers 9 rows and 8 columns; cells beyond it keep the type chosen so far.
  if (const Layout* layout = TrainingLayout(stage); layout != nullptr && xCo < 9 && yCo < 8)
    type = (*layout)[static_cast<std::size_t>(xCo)][static_cast<std::size_t>(yCo)];
  // The background calls here may change the cell's code in the manager, but the later tests use
  // the local copy and still see the starting code.
  switch (code) {
    case 46:
      type = 46;
      stages->SetBackgroundBlank(xCo, yCo);
      break;
    case 13:
      type = 13;
      break;
    case 62:
      type = 62;
      break;
    case 14:
      type = 14;
      break;
    case 15:
      type = 15;
      break;
    case 26:
      type = 26;
      stages->SetBackgroundBlank(xCo, yCo);
      break;
    case 27:
      type = 26;
      stages->SetBackgroundMud(xCo, yCo);
      break;
    case 28:
      type = 26;
      stages->SetBackgroundMud1(xCo, yCo);
      break;
    case 29:
      type = 26;
      stages->SetBackgroundMud2(xCo, yCo);
      break;
    case 30:
      type = 26;
      stages->SetBackgroundMud3(xCo, yCo);
      break;
    default:
      break;
  }
  // GenerateRandomType has already swapped its own 4, but one from the training layout arrives
  // here unswapped.
  if (type == 4 && IsEggStage()) type = 31;

  GameObject* panel = _gamePanel.get();
  if (panel == nullptr) return;
  GameObject* object = nullptr;
  GameCube* cube = nullptr;
  if (cubeTemplate) {
    object = panel->scene().Instantiate(cubeTemplate.get(), panel);
    cube = object->GetComponent<GameCube>();
  }
  // Builds the cube by hand when the template gave none. The picture is 4 units smaller than the
  // tile, while the collider covers the whole tile.
  if (cube == nullptr) {
    object = panel->scene().CreateObject("GameCube", panel);
    GameObject* background = panel->scene().CreateObject("Background", object);
    auto* sprite = background->AddComponent<platform::Sprite>();
    sprite->width = tileWidth - 4;
    sprite->height = tileHeight - 4;
    auto* collider = object->AddComponent<platform::BoxCollider>();
    collider->size = {tileWidth, tileHeight};
    object->AddComponent<CubeImageButton>();
    cube = object->AddComponent<GameCube>();
  }
  object->SetLocalScale({1, 1, 1});
  object->SetLocalPosition(GetCubePosition(xCo, yCo));

  // The first trapped fruit takes slot 1 and a later one slot 2; the slot also selects the rescue
  // credit the cube is given.
  if (code == 12 || code == 21) {
    int slot = 0;
    if (!_trappedFruit1) {
      _trappedFruit1 = cube;
      _trappedFruit1Type = type;
      slot = 1;
    } else {
      _trappedFruit2 = cube;
      _trappedFruit2Type = type;
      slot = 2;
    }
    cube->SetTrapped(code == 12 ? GameCube::TRAPPED_TYPE_1 : GameCube::TRAPPED_TYPE_IN_MUD,
                     stages->GetRescueCredit(slot));
  }

  cube->SetGameCoordinate(xCo, yCo);
  cube->StartMove(1);
  cube->SetCubeType(type, false);

  const bool eggGather = stages->IsGatherEgg();
  // A chained egg could never be gathered: draw again among the kinds
  // that do not turn into eggs.
  auto noEgg = [&] {
    // DrawKind is told to leave out 4, so the new kind needs no egg swap. This runs before the
    // chain is enabled, and only on egg gathering stages.
    if (eggGather && cube->IsEggCube()) cube->SetCubeType(DrawKind(xCo, yCo, true), false);
  };
  switch (code) {
    case 3:
      noEgg();
      cube->EnableChain1();
      break;
    case 4:
      noEgg();
      cube->EnableChain2(false);
      break;
    case 5:
      noEgg();
      cube->EnableChain3();
      break;
    case 61:
      noEgg();
      cube->EnableChainLock();
      break;
    case 54:
      cube->EnableSpreadIce(0);
      break;
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
      cube->EnableCase(code, stages->GetCaseTarget());
      break;
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
    case 79:
      // Codes 71 to 79 become black hole numbers 1 to 9.
      cube->EnableBlackHole(code - 70);
      break;
    case 80:
      cube->EnableWhiteMine1();
      break;
    default:
      break;
  }
  // Once listed, the cube is found by GetCubeTypeEx1, so the draws for the next cells of the first
  // fill take it into account.
  allCubes.emplace_back(cube);
  // The type is read back from the cube because noEgg may have replaced the local one.
  NotifyCubeBirth(object, cube->GetCubeType(), xCo, yCo);
}

// Codes 22 to 25 get the same four mud backgrounds as 27 to 30 in GenerateCube, 22 pairing with 27
// and 25 with 30, but without a type 26 cube. GenerateCube has no case for them and leaves them
// for this pass.
void GameEngine::GamePostInit() {
  StageManager* stages = Stages();
  for (int x = 0; x < row; ++x) {
    for (int y = 0; y < colum; ++y) {
      switch (Code(x, y)) {
        case 22:
          stages->SetBackgroundMud(x, y);
          break;
        case 23:
          stages->SetBackgroundMud1(x, y);
          break;
        case 24:
          stages->SetBackgroundMud2(x, y);
          break;
        case 25:
          stages->SetBackgroundMud3(x, y);
          break;
        default:
          break;
      }
    }
  }
}

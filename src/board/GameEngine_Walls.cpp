/*
 * Takes hits on the cells and settles what each one changes: the wall or mushroom there, or
 * failing that what stands in the cell. Both entry points, CheckDestroyTypeWall and
 * DestroyCubeByPower, go through ApplyDowngrade, which looks the cell's code up in a table and
 * takes one grade off. Once a cell opens, its entry in _data is zeroed and DropIntoFreedCell lets
 * pieces in. The code in StageManager, _data and the picture in _backgroundBlock describe the same
 * cell, so a change to one has to be matched in the others.
 */
#include <string>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/motion/Easing.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/widgets/Sprite.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"

// Hits on the background of a cell: walls, mud, mushrooms and gilding.

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr int kBlockDepth = 4;
constexpr int kEffectDepth = GameCube::kSelectedDepth + 4;
constexpr float kEffectSeconds = 0.35f;

// One mushroom grade lost. The last rows free the cell; on mud the mud stays.
struct Downgrade {
  int before;
  // The setter stores the new code; this value is only compared with 0, to tell a blank cell from
  // one with mud left, so the two must agree.
  int after;
  const char* sprite;
  bool frees;
  void (StageManager::*set)(int, int);
};

// Each row leads to another until one frees the cell: 20 goes to 19, 8 and 0 in three hits, 42 to
// 38, 34 and 10. A code may stand in the first column only once, since the search stops at its
// first match.
const Downgrade kDowngrades[] = {
    {20, 19, "CubeMushroom1", false, &StageManager::SetBackgroundBlockMushroom1},
    {42, 38, "CubeMushroom1Mud", false, &StageManager::SetBackgroundBlankMushroom1Mud},
    {43, 39, "CubeMushroom1Mud1", false, &StageManager::SetBackgroundBlankMushroom1Mud1},
    {44, 40, "CubeMushroom1Mud2", false, &StageManager::SetBackgroundBlankMushroom1Mud2},
    {19, 8, "CubeMushroom", false, &StageManager::SetBackgroundWall1},
    {38, 34, "CubeMushroomMud", false, &StageManager::SetBackgroundBlankMushroomMud},
    {39, 35, "CubeMushroomMud1", false, &StageManager::SetBackgroundBlankMushroomMud1},
    {40, 36, "CubeMushroomMud2", false, &StageManager::SetBackgroundBlankMushroomMud2},
    {8, 0, "cubeBackground", true, &StageManager::SetBackgroundBlank},
    {34, 10, "FruitBgMud1", true, &StageManager::SetBackgroundMud},
    {35, 16, "FruitBgMud2", true, &StageManager::SetBackgroundMud1},
    {36, 17, "FruitBgMud3", true, &StageManager::SetBackgroundMud2},
};

void PlayRock() {
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_ROCK, 100, 2);
}

// A short burst that grows, fades and removes itself. The picture sits in a
// child at `offset`, so that the burst grows about the cell's centre.
GameObject* MakeBurst(GameObject* panel, const std::string& name, float w, float h, Vec3 offset) {
  platform::Scene& scene = panel->scene();
  GameObject* fx = scene.CreateObject(name, panel);
  GameObject* picture = scene.CreateObject("s", fx);
  picture->SetLocalPosition(offset);
  auto* sprite = picture->AddComponent<platform::Sprite>();
  sprite->spriteName = name;
  sprite->width = w;
  sprite->height = h;
  sprite->SetDepth(kEffectDepth);
  picture->SetLocalScale({0.7f, 0.7f, 1});
  platform::Tween::ScaleTo(picture, {1.3f, 1.3f, 1}, kEffectSeconds)
      .SetEase(platform::Ease::EaseOutQuad);
  platform::Ref<GameObject> self(fx);
  platform::Tween::AlphaTo(fx, 0.0f, kEffectSeconds).OnComplete([self] {
    if (GameObject* o = self.get()) platform::Destroy(o);
  });
  return fx;
}

}  // namespace

platform::Sprite* GameEngine::ShowCellBlock(int xCo, int yCo, const std::string& sprite) {
  GameObject* block = _backgroundBlock.At(xCo, yCo).get();
  // No block is made for cubeBackground: that picture goes to a cell being opened, and
  // NotifyWallDestroyed removes the block straight after.
  if (block == nullptr && _backgroundPanel && sprite != "cubeBackground") {
    // A wall on the board's edge kept no block; what it turns into must show.
    const Vec3 corner(tileWidth * static_cast<float>(yCo), tileHeight * static_cast<float>(xCo), 1);
    block = MakeTileChild(_backgroundPanel.get(), "BackgroundBlock", sprite, corner, tileWidth,
                          tileHeight, kBlockDepth);
    _backgroundBlock.Set(xCo, yCo, block);
  }
  if (block == nullptr) return nullptr;
  block->SetAlpha(1.0f);
  auto* s = block->GetComponent<platform::Sprite>();
  if (s == nullptr) return nullptr;
  s->spriteName = sprite;
  s->color.a = 1.0f;
  return s;
}

// Falls back to the panel's origin for a cell without a block. xCo is the row and goes up, yCo the
// column: with tiles of 80, cell (2, 3) lies 240 to the right and 160 up.
Vec3 GameEngine::CellBlockWorldPosition(int xCo, int yCo) const {
  if (const GameObject* block = _backgroundBlock.At(xCo, yCo).get()) return block->WorldPosition();
  Vec3 origin;
  if (_backgroundPanel) origin = _backgroundPanel->WorldPosition();
  return {origin.x + tileWidth * static_cast<float>(yCo),
          origin.y + tileHeight * static_cast<float>(xCo), origin.z + 1};
}

bool GameEngine::ApplyDowngrade(int xCo, int yCo) {
  // A cell loses one grade at most until its flag is reset. A flagged cell answers false, so the
  // callers go on to their next target.
  if (backgroundBlockDestroyFlag.Get(xCo, yCo)) return false;
  StageManager* stages = StageManager::GetInstance();
  const int code = stages->GetBackgroundBlockType(xCo, yCo);
  for (const Downgrade& d : kDowngrades) {
    if (d.before != code) continue;
    (stages->*d.set)(xCo, yCo);
    backgroundBlockDestroyFlag.Set(xCo, yCo, true);
    ShowCellBlock(xCo, yCo, d.sprite);
    const Vec3 world = CellBlockWorldPosition(xCo, yCo);
    if (!d.frees) {
      PlayMushroomDowngradeEffect(world);
      PlayRock();
      return true;
    }
    PlayRock();
    PlayMushroomDowngradeEffect(world);
    // The last grade on mud leaves the mud where it is: only the cell opens.
    if (d.after == 0)
      NotifyWallDestroyed(xCo, yCo, xCo, yCo);
    else
      NotifyMushroomDestroyed(xCo, yCo, xCo, yCo);
    return true;
  }
  return false;
}

// The background takes the hit first; only when it loses no grade can the piece get it. Rows
// outside the view window are ignored: with start row 4 and a height of 9, rows 4 to 12 count.
void GameEngine::DestroyCubeByPower(int xCo, int yCo) {
  if (yCo < 0 || yCo >= colum || xCo < _currentWindowStartRow ||
      xCo > _currentWindowStartRow + CURRENT_WINDOW_HEIGHT - 1 || !OnBoard(xCo, yCo))
    return;
  if (ApplyDowngrade(xCo, yCo)) return;
  if (cubesTypeReflection.Get(xCo, yCo) < 0) return;
  GameCube* cube = cubesScriptReflection.At(xCo, yCo).get();
  if (cube == nullptr || cube->_pendingDestroy) return;
  cube->DestroyMeByPower();
}

void GameEngine::CheckDestroyTypeWall(int xCo, int yCo) {
  if (xCo < _currentWindowStartRow || !OnBoard(xCo, yCo)) return;
  StageManager* stages = StageManager::GetInstance();
  if (stages->BackgroundBlockWall2(xCo, yCo)) {
    // By the table this is the setter for code 8, whose next downgrade opens the cell.
    stages->SetBackgroundWall1(xCo, yCo);
    ShowCellBlock(xCo, yCo, "cubeBackground7");
    PlayRock();
    if (_gamePanel) {
      const Vec3 world = CellBlockWorldPosition(xCo, yCo);
      GameObject* fx = nullptr;
      if (wallDestroyEffectTemplate) {
        fx = platform::Instantiate(wallDestroyEffectTemplate.get(), _gamePanel.get());
      } else {
        fx = MakeBurst(_gamePanel.get(), "WallDestroyEffect", tileWidth, tileHeight,
                       {tileWidth / 2, tileHeight / 2, 0});
      }
      fx->SetLocalScale({1, 1, 1});
      fx->SetWorldPosition({world.x, world.y, world.z - 0.1f});
    }
    return;
  }
  if (ApplyDowngrade(xCo, yCo)) return;
  DestroyEnemyWithTarget(xCo, yCo);
  DestroyBugWithTarget(xCo, yCo);
  DestroyIceWithTarget(xCo, yCo);
  GrowFlowerWithTarget(xCo, yCo);
  GrowMineWithTarget(xCo, yCo);
}

void GameEngine::DropIntoFreedCell(int xCo, int yCo) {
  auto freeCell = [&](int x) {
    return _data.Get(x, yCo) == 0 && !IsFallBlocker(x, yCo, true) && !HaveCubeWithTarget(x, yCo);
  };
  if (xCo > _currentWindowStartRow && freeCell(xCo - 1)) {
    // Counts the freed cell plus the free ones straight below it. Freed at row 5, with rows 4 and
    // 3 free and row 2 blocked, n becomes 3.
    int n = 1;
    for (int x = xCo - 1; x >= _currentWindowStartRow && freeCell(x); --x) ++n;
    _data.Set(xCo, yCo, 0);
    FallNLevel(xCo, yCo, n);
    return;
  }
  FallOneLevel(xCo, yCo);
}

void GameEngine::NotifyWallDestroyed(int xCo, int yCo, int lastX, int lastY) {
  // The data and the stage code are cleared before the drop, so that the fall finds the cell open.
  _data.Set(xCo, yCo, 0);
  StageManager::GetInstance()->SetBackgroundBlank(lastX, lastY);
  if (GameObject* block = _backgroundBlock.At(xCo, yCo).get()) {
    if (auto* s = block->GetComponent<platform::Sprite>()) {
      s->spriteName = "cubeBackground";
      s->color.a = 0.0f;
    }
    platform::Destroy(block);
  }
  DropIntoFreedCell(xCo, yCo);
}

// Unlike with a destroyed wall, the stage code and the block stay: the setter has just put mud
// there, and SetBackgroundBlank would wipe it.
void GameEngine::NotifyMushroomDestroyed(int xCo, int yCo, int /*lastX*/, int /*lastY*/) {
  _data.Set(xCo, yCo, 0);
  Trace("NotifyMushroomDestroyed " + std::to_string(xCo) + "," + std::to_string(yCo));
  DropIntoFreedCell(xCo, yCo);
}

void GameEngine::PlayMushroomDowngradeEffect(Vec3 world) {
  GameObject* panel = _gamePanel.get();
  if (panel == nullptr) return;
  GameObject* fx = mushroomDowngradeEffectTemplate
                       ? platform::Instantiate(mushroomDowngradeEffectTemplate.get(), panel)
                       : MakeBurst(panel, "MushroomDowngradeEffect", tileWidth * 1.2f,
                                   tileHeight * 1.2f, {0, 0, 0});
  fx->SetLocalScale({1, 1, 1});
  fx->SetWorldPosition({world.x, world.y, world.z - 0.1f});
  // The background pictures hang from their lower left corner.
  const Vec3 p = fx->localPosition();
  // MakeBurst got a zero offset above because the shift to the cell's centre happens here; with
  // both, the picture would sit half a tile off.
  fx->SetLocalPosition({p.x + tileWidth / 2, p.y + tileHeight / 2, p.z});
}

void GameEngine::NotifyBackgroundGolden(int xCo, int yCo, GameCube* /*cube*/) {
  if (!OnBoard(xCo, yCo)) return;
  SetBackgroundGolden(xCo, yCo);
}

// Does no bounds check of its own, unlike NotifyBackgroundGolden. The gold is recorded in either
// mode, but the picture changes only in TarnMode.
void GameEngine::SetBackgroundGolden(int xCo, int yCo) {
  StageManager::GetInstance()->SetBackgroundGold(xCo, yCo);
  if (platform::Sprite* tile = _backgroundTileBlockSprite.At(xCo, yCo).get();
      tile != nullptr && TarnMode)
    tile->spriteName = "FruitBg1";
}

// Drawn anew for each call, with 12 and 17 both possible.
int GameEngine::GetCubeDamage() { return platform::Random::Current().RangeInclusive(12, 17); }

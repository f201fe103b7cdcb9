#include <string>

#include "board/GameCubeBackground.h"
#include "board/GameEngine.h"
#include "pieces/ChuiScript.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/art/PropArt.h"
#include "ui/game/GameBottomViewBanner.h"

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr const char* kTargetsName = "ChuiTargets";
constexpr const char* kCursorName = "ChuiCursor";
constexpr float kParkedY = 2000.0f;

void PlaySE(int id, int volume, int source) {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlaySE(id, volume, source);
}

// The hammer cursor of this board, made on first use over the power panel.
GameObject* Cursor(GameEngine& e) {
  GameObject* panel = e._powerPanel.get();
  if (panel == nullptr) return nullptr;
  if (GameObject* cursor = panel->FindChild(kCursorName)) return cursor;
  PropArt::Register();
  GameObject* o = panel->scene().CreateObject(kCursorName, panel);
  auto* sprite = o->AddComponent<platform::Sprite>();
  sprite->spriteName = PropArt::HAMMER;
  sprite->width = e.tileWidth;
  sprite->height = e.tileHeight;
  sprite->SetDepth(GameCube::kSelectedDepth + 8);
  o->SetLocalPosition({0, kParkedY, -2});
  o->AddComponent<ChuiScript>();
  return o;
}

}  // namespace

void GameEngine::SetChuiMode(bool on) {
  if (on) EndOpeningSettle();
  chuiMode = on;
  GameObject* panel = _backgroundPanel.get();
  GameObject* targets = panel != nullptr ? panel->FindChild(kTargetsName) : nullptr;
  if (!on) {
    if (targets != nullptr) platform::Destroy(targets);
    GameObject* cursor = _powerPanel ? _powerPanel->FindChild(kCursorName) : nullptr;
    if (cursor != nullptr) cursor->SetLocalPosition({0, kParkedY, -2});
    chuiX = -1;
    chuiY = -1;
    return;
  }
  if (targets != nullptr || panel == nullptr || row <= 0 || colum <= 0) return;
  // One press target per cell, each made for its cell: the cell is never
  // worked out again from where the press landed.
  targets = panel->scene().CreateObject(kTargetsName, panel);
  const StageManager* stages = StageManager::GetInstance();
  for (int x = 0; x < row; ++x) {
    for (int y = 0; y < colum; ++y) {
      if (stages->BackgroundBlockWall(x, y)) continue;
      GameObject* cell = panel->scene().CreateObject(
          "ChuiTarget" + std::to_string(x) + "_" + std::to_string(y), targets);
      cell->SetLocalPosition(
          {tileWidth * static_cast<float>(y), tileHeight * static_cast<float>(x), 0});
      // Behind the pieces, which take their own taps (a piece under the
      // hammer is struck at once); only a cell without one is aimed at.
      cell->SetDepth(-1);
      auto* box = cell->AddComponent<platform::BoxCollider>();
      box->center = {tileWidth / 2.0f, tileHeight / 2.0f};
      box->size = {tileWidth, tileHeight};
      cell->AddComponent<GameCubeBackground>(x, y);
    }
  }
  Cursor(*this);
}

void GameEngine::NotifyBackgroundPressed(int xCo, int yCo) {
  if (!chuiMode || !OnBoard(xCo, yCo)) return;
  // Rows above or below the live window are not on screen to be aimed at.
  if (xCo < _currentWindowStartRow || xCo >= CurrentTopRow()) return;
  if (StageManager::GetInstance()->BackgroundBlockWall(xCo, yCo)) return;
  if (xCo == chuiX && yCo == chuiY) {
    StrikeCellByChui(xCo, yCo);
    return;
  }
  // Over the centre of the cell the press target was made for.
  if (GameObject* cursor = Cursor(*this))
    cursor->SetLocalPosition({tileWidth * (static_cast<float>(yCo) + 0.5f),
                              tileHeight * (static_cast<float>(xCo) + 0.5f), -2});
  chuiX = xCo;
  chuiY = yCo;
}

void GameEngine::StrikeCellByChui(int xCo, int yCo) {
  if (!OnBoard(xCo, yCo)) return;
  // A strike while pieces move or break could land on a cell in change;
  // the aim stays for a later press.
  if (HaveMovingCubes() || DestroyingCubes() || HaveDestroyingCubes()) return;
  GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance();
  const int price = banner != nullptr ? banner->NotifyPropUsed(GameBottomViewBanner::PROP_CHUI) : 0;
  if (banner != nullptr && price > 0) {
    banner->PayProp(price);
  } else {
    UserManager::GetInstance()->UseCorns(GameBottomViewBanner::CHUI_COST_CORNS);
  }
  PlaySE(MusicManager::SE_CLIP_DESTROY, 100, 1);
  if (GameCube* cube = CubeAt(xCo, yCo)) {
    // A piece came to the cell: it takes the hit as under the hammer.
    cube->DestroyMe(0);
  } else {
    NotifyCubeDestroyed(xCo, yCo, nullptr, xCo, yCo, true);
  }
  if (chuiMode) SetChuiMode(false);
}

void GameEngine::DestroyWallByChui(int xCo, int yCo) {
  if (!OnBoard(xCo, yCo)) return;
  StageManager* stages = StageManager::GetInstance();
  if (stages->BackgroundBlockBlank(xCo, yCo)) {
    SetBackgroundGolden(xCo, yCo);
    PlaySE(MusicManager::SE_CLIP_FALL_GROUND, 100, 3);
  } else if (stages->BackgroundBlockWall2(xCo, yCo) || stages->BackgroundBlockMushroom(xCo, yCo)) {
    CheckDestroyTypeWall(xCo, yCo);
  }
}

// The bomb prop's square is the bomb power's square, splash included.
void GameEngine::PropBombSquare(int xCo, int yCo) {
  EndOpeningSettle();
  InvokeBombSquare(xCo, yCo);
}

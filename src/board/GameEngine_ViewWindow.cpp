#include <algorithm>
#include <cmath>
#include <string>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/ClipPanel.h"
#include "stages/StageManager.h"
#include "ui/game/GameTopBannerView.h"

using platform::GameObject;

void GameEngine::PlaceViewWindow(float y) {
  if (_gamePanel) _gamePanel->SetLocalPosition({0, y, 0});
  if (_powerPanel) _powerPanel->SetLocalPosition({0, y, -2});
  if (_backgroundPanel) _backgroundPanel->SetLocalPosition({0, y, 0});
  if (_tilePanel) _tilePanel->SetLocalPosition({0, y, 1});
  // The clipped panels keep showing the window's rows as they move. Their
  // margin (beyond the side cells) is for the border strips, which only the
  // bottom of the board has below it: higher up it would show the next row.
  const float window = tileHeight * static_cast<float>(CURRENT_WINDOW_HEIGHT);
  // The pieces keep to the board itself: its frame round the cells of the
  // window that are no walls. A piece born above that frame, or crossing a
  // row of walls at its top, stays hidden until it enters a cell.
  if (auto* clip = _gamePanel ? _gamePanel->GetComponent<platform::ClipPanel>() : nullptr) {
    const int first = _currentWindowStartRow;
    const int last = std::min(row, first + CURRENT_WINDOW_HEIGHT) - 1;
    int lowRow = last + 1, highRow = first - 1, lowCol = colum, highCol = -1;
    for (int x = first; x <= last; ++x)
      for (int c = 0; c < colum; ++c)
        if (!NotValidCube(x, c)) {
          lowRow = std::min(lowRow, x), highRow = std::max(highRow, x);
          lowCol = std::min(lowCol, c), highCol = std::max(highCol, c);
        }
    float bottom = tileHeight * static_cast<float>(lowRow);
    float top = tileHeight * static_cast<float>(highRow + 1);
    // On the way to its rows the window shows what passes through it.
    const bool atRest = std::fabs(-y - tileHeight * static_cast<float>(first)) < 0.5f;
    if (!atRest || highRow < lowRow) {
      bottom = -y, top = -y + window, lowCol = 0, highCol = colum - 1;
    }
    clip->clipRange = {tileWidth * static_cast<float>(lowCol + highCol + 1) / 2.0f,
                       (bottom + top) / 2.0f, tileWidth * static_cast<float>(highCol - lowCol + 1),
                       top - bottom};
  }
  for (platform::GameObject* panel : {_backgroundPanel.get(), _tilePanel.get()}) {
    auto* clip = panel != nullptr ? panel->GetComponent<platform::ClipPanel>() : nullptr;
    if (clip == nullptr) continue;
    const float margin = std::max(0.0f, (clip->clipRange.z - tileWidth * colum) / 2.0f);
    const float bottom = -y - (-y < 1.0f ? margin : 0.0f), top = -y + window + margin;
    clip->clipRange.y = (bottom + top) / 2.0f;
    clip->clipRange.w = top - bottom;
  }
  if (_gamePanel) _orignalPosition = _gamePanel->localPosition();
}

void GameEngine::InitViewWindow() {
  // The start row first: the pieces' frame is worked out from it.
  _currentWindowStartRow = 0;
  PlaceViewWindow(0);
}

void GameEngine::SetViewWindowByY(float y) { PlaceViewWindow(y); }

void GameEngine::StartupViewWindowMove() {
  if (row > CURRENT_WINDOW_HEIGHT) {
    // Only the stage's first move goes to the top; a later call (the target
    // banner closing) must not take the window back up the board.
    if (!gameInitFinished) MoveViewWindowTo(row - CURRENT_WINDOW_HEIGHT);
    return;
  }
  gameInitFinished = true;
  lastMatchTime = Now();
  CheckPigDuplicate();
  CheckEmptyCubeAll();
  _pendingCheckFrameIndex = 0;
  _pendingCheckIfCanSwitch = true;
}

void GameEngine::MoveViewWindowTo(int startRow) {
  if (startRow == _currentWindowStartRow) return;
  if (row > CURRENT_WINDOW_HEIGHT) {
    _viewWindowSlipping = true;
    viewWindowSpeed = VIEW_WINDOW_MOVE_INIT_SPEED;
    _currentWindowStartRow = startRow < 0 ? row - CURRENT_WINDOW_HEIGHT : startRow;
    return;
  }
  _currentWindowStartRow = 0;
  PlaceViewWindow(0);
  Trace("MoveViewWindowTo " + std::to_string(startRow));
  CheckDisappearAll();
  _viewWindowSlipping = false;
}

void GameEngine::ViewWindowStep() {
  const float target = -static_cast<float>(_currentWindowStartRow) * tileHeight;
  const float y = _gamePanel ? _gamePanel->localPosition().y : target;
  const float v = viewWindowSpeed;
  const float s = v * platform::Scene::kFrameSeconds;
  if (std::fabs(y - target) > SPEED_DE_Y_POS_LEVEL_MAGIC)
    viewWindowSpeed = std::min(v + VIEW_WINDOW_MOVE_SPEED_STEP, VIEW_WINDOW_MOVE_SPEED_MAX);
  else
    viewWindowSpeed = std::max(v - VIEW_WINDOW_MOVE_SPEED_STEP, VIEW_WINDOW_MOVE_INIT_SPEED);
  if (std::fabs(y - target) <= s) {
    PlaceViewWindow(target);
    _viewWindowSlipping = false;
    if (!gameInitFinished) {
      gameInitFinished = true;
      lastMatchTime = Now();
    }
    row = _currentWindowStartRow + CURRENT_WINDOW_HEIGHT;
    DestoryCubesAboveRow();
    CheckEmptyCubeAll();
    if (_gamePanel) _orignalPosition = _gamePanel->localPosition();
    if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->UpdateTargetObj();
    CheckDisappearAll();
    if (!CheckIfCanSwitch()) {
      Trace("There is no swich you can do. Should restart this game!!! windowslider");
      _gameReinitFrameIndex = 0;
      _gameReinitFlaging = true;
    }
    _pendingCheckFrameIndex = 0;
    _pendingCheckIfCanSwitch = true;
    lastMatchTime = Now();
    return;
  }
  if (y < target) {
    const float th = tileHeight;
    if (std::fmod(y, th) <= -70.0f && std::fmod(y + s, th) > -70.0f)
      CheckPowerFruitFlyAgain(static_cast<int>(y / th));
    PlaceViewWindow(y + s);
  } else {
    PlaceViewWindow(y - s);
  }
}

void GameEngine::CheckViewWindowMoving() {
  if (_viewWindowSlipping) return;
  StageManager* stages = StageManager::GetInstance();
  int gap = 0;
  auto test = [&](int x, int y) -> bool {
    const int v = stages->GetBackgroundBlockType(x, y);
    switch (stages->StageMode()) {
      case StageManager::STAGE_MODE_MUD_CLEAR:
        return v == 10 || v == 16 || v == 17 || v == 18;
      case StageManager::STAGE_MODE_GATHER: {
        const bool blocked =
            v == 1 || v == 9 || (v >= 71 && v <= 79) || v == 63 || v == 2 || (v >= 80 && v <= 82);
        const GameCube* c = CubeAt(x, y);
        return !blocked || (c != nullptr && c->GetCubeType() == 62);
      }
      case StageManager::STAGE_MODE_MUSHROOM:
        return v == 8 || v == 19 || v == 20 || (v >= 34 && v <= 44);
      case StageManager::STAGE_MODE_ENEMY: {
        const GameCube* c = CubeAt(x, y);
        return c != nullptr && c->IsEnemyCube();
      }
      default:
        return false;
    }
  };
  switch (stages->StageMode()) {
    case StageManager::STAGE_MODE_MUD_CLEAR:
      gap = MUD_VIEW_WINDOW_OFFSET_GAP;
      break;
    case StageManager::STAGE_MODE_GATHER:
      gap = GLASSES_VIEW_WINDOW_OFFSET_GAP;
      break;
    case StageManager::STAGE_MODE_MUSHROOM:
      gap = MUSHROOM_VIEW_WINDOW_OFFSET_GAP;
      break;
    case StageManager::STAGE_MODE_ENEMY:
      gap = ENEMY_VIEW_WINDOW_OFFSET_GAP;
      break;
    default:
      return;
  }
  for (int x = row - 1; x >= 0; --x) {
    for (int y = 0; y < colum; ++y) {
      if (!test(x, y)) continue;
      const int start = std::max(x - gap, 0);
      if (start < _currentWindowStartRow) MoveViewWindowTo(start);
      return;
    }
  }
}

void GameEngine::DestoryCubesAboveRow() {
  std::vector<platform::Ref<GameCube>> keep;
  for (auto& ref : allCubes) {
    GameCube* c = ref.get();
    if (c == nullptr) continue;
    if (c->GetCOX() >= row) {
      if (GameObject* object = c->gameObject()) platform::Destroy(object);
    } else {
      keep.push_back(ref);
    }
  }
  allCubes.swap(keep);
}

void GameEngine::CheckEmptyCubeAll() {
  StageManager* stages = StageManager::GetInstance();
  // Rows from the bottom: a fall into one hole moves the holes above it
  // upwards, where the scan still comes.
  for (int x = std::max(_currentWindowStartRow, 0); x < row; ++x) {
    for (int y = 0; y < colum; ++y) {
      // Nothing stands in the cell or is on its way to it (bugs included).
      if (cubesTypeReflection.Get(x, y) > 0) continue;
      if (stages->BackgroundBlockWall(x, y) || stages->BackgroundBlockTrappedInMudFruit(x, y))
        continue;
      FallOneLevel(x, y);
    }
  }
}

void GameEngine::CheckPowerFruitFlyAgain(int r) {
  const int x = CURRENT_WINDOW_HEIGHT - r;
  for (int y = 0; y < colum; ++y) {
    if (!OnBoard(x, y)) continue;
    GameCube* cube = CubeAt(x, y);
    if (cube != nullptr && cube->IsPowerCube()) cube->FruitPowerFlyToRandomFruit();
  }
}

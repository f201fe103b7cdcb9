#include "board/GameEngine.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "player/UserManager.h"
#include "ui/game/GameView.h"

GameEngine* GameEngine::instance = nullptr;

namespace {

// Training layouts: four kinds in a shifted pattern, so no three of a kind
// line up in a row or a column.
GameEngine::Layout MakeLayout(int a, int b, int c, int d) {
  const int kinds[4] = {a, b, c, d};
  GameEngine::Layout layout{};
  for (int r = 0; r < 9; ++r)
    for (int col = 0; col < 8; ++col) layout[r][col] = kinds[(r + 2 * col + (col / 2)) % 4];
  return layout;
}

// The tutorial's first move makes a line: a kind the base pattern never
// uses, at the given (row, column) cells.
void Teach(GameEngine::Layout& layout, std::initializer_list<std::pair<int, int>> cells) {
  for (const auto& [r, c] : cells) layout[r][c] = 5;
}

// Single cells: (row, column, kind).
void Put(GameEngine::Layout& layout, std::initializer_list<std::array<int, 3>> cells) {
  for (const auto& [r, c, kind] : cells) layout[r][c] = kind;
}

}  // namespace

GameEngine::GameEngine() {
  stage1 = MakeLayout(1, 2, 3, 4);
  stage11 = MakeLayout(2, 3, 1, 4);
  stage21 = MakeLayout(3, 1, 4, 2);
  stage61 = MakeLayout(1, 3, 2, 4);
  stage71 = MakeLayout(4, 2, 1, 3);
  stage77 = MakeLayout(2, 4, 3, 1);
  stage151 = MakeLayout(3, 4, 2, 1);
  // No green in the base of the egg stage: its only eggs at the start are
  // the ones its tutorial lines up.
  stage201 = MakeLayout(5, 1, 3, 2);
  stage204 = MakeLayout(1, 4, 2, 3);
  // The swaps the first banners point at: the dragged piece, or the one it
  // changes places with, completes the line.
  Teach(stage1, {{3, 3}, {2, 2}, {2, 4}});
  Teach(stage11, {{5, 4}, {4, 3}, {3, 3}});
  Teach(stage21, {{3, 4}, {3, 2}, {3, 1}});
  // The line runs down onto the jewel under the rock at (1, 3).
  Teach(stage71, {{2, 4}, {1, 3}, {3, 3}});
  // The jewel above the green case is green.
  stage61[2][3] = 4;
  // The mine's stage: the same swap along row 4 makes a line three times,
  // each time from the row that has fallen into it.
  Put(stage151, {{4, 0, 5}, {4, 1, 6}, {4, 2, 5}, {4, 3, 5}, {5, 1, 5}, {5, 2, 6}, {5, 3, 6},
                 {6, 2, 5}, {6, 3, 5}});
  // Eggs: three lines across rows 5, 3 and 2, each growing its egg in
  // column 3; the grown eggs then line up in that column.
  Put(stage201, {{5, 2, 4}, {5, 4, 4}, {5, 5, 4}, {3, 2, 4}, {3, 4, 4}, {3, 5, 4}, {2, 2, 4},
                 {2, 4, 4}, {2, 5, 4}});
  // The pig stage: a line along the bottom row, under the first pig.
  Put(stage201, {{0, 2, 5}, {0, 4, 5}, {0, 5, 5}});
  // Two pairs of stages share a layout.
  stage101 = stage71;
  stage251 = stage201;
}

GameEngine::~GameEngine() {
  if (instance == this) instance = nullptr;
}

const GameEngine::Layout* GameEngine::TrainingLayout(int stage) {
  // The layouts are the same for every engine; read them off the instance.
  GameEngine* e = instance;
  if (e == nullptr) return nullptr;
  switch (stage) {
    case 1:
      return &e->stage1;
    case 11:
      return &e->stage11;
    case 21:
      return &e->stage21;
    case 61:
      return &e->stage61;
    case 71:
      return &e->stage71;
    case 101:
      return &e->stage101;
    case 151:
      return &e->stage151;
    case 201:
      return &e->stage201;
    case 251:
      return &e->stage251;
    default:
      return nullptr;
  }
}

void GameEngine::Start() {
  instance = this;
  _pendingGameLose = false;
  _pendingGameVictory = false;
  _pendingFrameCount = 0;
  if (platform::GameObject* object = gameObject()) {
    if (platform::GameObject* anchor = object->FindChild("Anchor")) {
      if (!_gamePanel) _gamePanel = anchor->FindChild("GamePanel");
      if (!_backgroundPanel) _backgroundPanel = anchor->FindChild("BackgroundPanel");
      if (!_tilePanel) _tilePanel = anchor->FindChild("TilePanel");
      if (!_powerPanel) _powerPanel = anchor->FindChild("PowerPanel");
    }
  }
  if (_cubeTypeCount > 7) _cubeTypeCount = 7;
  _gameState = GAME_STATE_NONE;
  // The logic steps at the engine's fixed 60 frames a second; no other rate
  // is asked of the display, since every count here is in frames.
  if (_backgroundPanel2) _backgroundPanel2->SetActive(false);
  _cubePower1Direction = platform::Random::Current().Range(0, 2);
}

void GameEngine::OnDestroy() {
  if (instance == this) instance = nullptr;
}

GameEngine::TimePoint GameEngine::Now() const { return platform::WallClock::Current().Now(); }

std::int64_t GameEngine::ElapsedMillis() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Now() - _gameStartTime).count();
}

void GameEngine::Trace(const std::string& text) const { platform::Log::Write(LOG_PREFIX, text); }

int GameEngine::CurrentStageNumber() const { return UserManager::GetInstance()->Stage(); }

float GameEngine::GetCubeMoveSpeed() const {
  return _cubeMoveSpeed * platform::Scene::kFrameSeconds;
}

int GameEngine::ToState(int state) {
  const int previous = _gameState;
  _gameState = state;
  return previous;
}

void GameEngine::CheckInterstitial() {
  ++_pendingDisplayInterstitialIndex;
  if (_pendingDisplayInterstitialIndex > INTERSTITIAL_GAP_FRAMES)
    _pendingDisplayInterstitial = false;
}

bool GameEngine::HasCubeEnemy() const { return CubeEnemyNum() > 0; }

int GameEngine::CubeEnemyNum() const {
  // The pieces, not the type grid: an enemy on its way down to a cell has
  // left the grid for a while, and a stage won then would be won too soon.
  int n = 0;
  for (const auto& ref : allCubes)
    if (GameCube* cube = ref.get();
        cube != nullptr && cube->IsEnemyCube() && cube->_xCo >= 0 && cube->_xCo < row)
      ++n;
  return n;
}

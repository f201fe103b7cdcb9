/*
 * Carries out the powers of special pieces and the bomb props, and picks pieces for flights to
 * land on. InvokePowerGemEx turns a power into strikes on nearby cells, bolts along a row or
 * column, or beams to the pieces of one kind. The sweep of that kind is left to SuperPowerStep,
 * which waits until the beams are gone from the game panel. The swap code fills the super bomb
 * target fields beforehand, and _superPowerFlag keeps drags refused until the sweep is over. Bolts
 * and beams are found again by object name, so no list of them is kept.
 */
#include <cmath>
#include <string>

#include "board/GameEngine.h"
#include "pieces/CubePowerPieceScript.h"
#include "pieces/FloatingTextManager.h"
#include "pieces/GameCube.h"
#include "pieces/PowerTemplates.h"
#include "pieces/SplashTimeBulletScript.h"
#include "pieces/SuperPowerScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"
#include "ui/windows/MessageWindow.h"

using platform::GameObject;
using platform::Vec3;

namespace {

void PlaySE(int id) {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlaySE(id, 100, 2);
}

void CloseTrainingBanner() {
  if (MessageWindow* window = MessageWindow::GetInstance()) window->CloseTrainingBanner();
}

// A plain fruit a flight may land on.
bool Excluded(const GameCube& c, bool eggAllowed) {
  // True means the piece is refused. Eggs are refused or let through by eggAllowed, which
  // GetARandomFruit switches between its random draws and its fallback.
  return c.IsPowerCube() || c.IsDiamondCube() || c.IsEnemyCube() || c.IsBugCube() ||
         c.IsPigCube() || c.IsFlowerCube() || c.IsChained() || c.IsSpreadIce() ||
         (!eggAllowed && c.IsEggCube()) || c._trapped;
}

GameCube* PieceOf(GameObject* object) {
  return object != nullptr ? object->GetComponent<GameCube>() : nullptr;
}

}  // namespace

// ---- powers of the pieces ----

void GameEngine::InvokePowerGemEx(int x, int y, int type, GameCube* cube, int pieceType) {
  switch (type) {
    case GameCube::POWER_BOMB:
      if (cube != nullptr) cube->_fruitScore = 800;
      // The square is not clipped here: at y = 0 the inner loop also passes column -1 to
      // DestroyCubeByPower.
      for (int i = x - 1; i <= x + 1; ++i)
        for (int j = y - 1; j <= y + 1; ++j) DestroyCubeByPower(i, j);
      CloseTrainingBanner();
      return;
    case GameCube::POWER_DESTROY_ROW:
      if (cube != nullptr) cube->_fruitScore = 900;
      InvokeRowPowerAt(x, y);
      return;
    case GameCube::POWER_DESTROY_COLUM:
      if (cube != nullptr) cube->_fruitScore = 900;
      InvokeColumPowerAt(x, y);
      return;
    case GameCube::POWER_DESTROY_THIS_TYPE:
      break;
    default:
      return;
  }
  PlaySE(MusicManager::SE_CLIP_MAGIC_YELLOW);
  if (cube != nullptr) cube->_fruitScore = 1500;
  GameCube* partner = _superBombTargetCube.get();
  // The kind to clear comes from the swapped partner while it still has its object, otherwise from
  // the gem itself. With neither, t is -1.
  int t = partner != nullptr && partner->gameObject() != nullptr ? partner->_type
          : cube != nullptr                                      ? cube->_type
                                                                 : -1;
  // Stored because SuperPowerStep runs later and compares the pieces with this field, not with the
  // local t.
  _superBombTargetCubeType = t;
  Trace("super power clears type " + std::to_string(t));
  // A copy is walked, so a change to allCubes during the calls cannot upset the loop.
  const auto cubes = allCubes;
  for (const auto& ref : cubes) {
    GameCube* c = ref.get();
    if (c == nullptr || c->gameObject() == nullptr || c->_type != t) continue;
    if (c->_xCo >= _currentWindowStartRow && c->_xCo < _currentWindowStartRow + 9)
      SuperPowerPieceFlyFromTo(x, y, c->_xCo, c->_yCo);
  }
  if (pieceType != t && OnBoard(x, y))
    if (GameCube* here = PieceOf(_cubeData.At(x, y).get())) here->DestroyMeByPower();
  // The count restarts before the flag goes up. While the flag is set, NotifyCubeDragged refuses
  // moves, so the board is not swapped under flying beams.
  _superPowerFrameIndex = 0;
  _superPowerFlag = true;
  CloseTrainingBanner();
}

namespace {

// The turn is in degrees about z and points the sprite; direction goes to the bolt's script. The
// two must agree, or the bolt would look turned away from its flight.
struct Bolt {
  float turn;
  int direction;
};

// Two bolts from the cell, one each way along its row or column.
void LaunchBolts(GameEngine& e, int xCo, int yCo, const Bolt (&bolts)[2]) {
  // Without the power panel no bolt starts, and the row or column power has no effect.
  if (!e._powerPanel) return;
  GameObject* tmpl = e.powerPieceTemplate ? e.powerPieceTemplate.get()
                                          : PowerTemplates::PowerPiece(e._powerPanel->scene());
  for (const Bolt& b : bolts) {
    GameObject* bolt = platform::Instantiate(tmpl, e._powerPanel.get());
    bolt->SetActive(true);
    bolt->SetLocalScale({1, 1, 1});
    bolt->SetLocalPosition(e.GetCubePosition(xCo, yCo));
    bolt->SetLocalEulerAngles({0, 0, b.turn});
    // HavePowerSplashing looks for this exact name to tell whether a bolt is still under way;
    // change both together.
    bolt->SetName("powerTag");
    if (auto* script = bolt->GetComponent<CubePowerPieceScript>()) script->direction = b.direction;
  }
}

}  // namespace

void GameEngine::InvokeRowPowerAt(int xCo, int yCo) {
  LaunchBolts(
      *this, xCo, yCo,
      {{0.0f, CubePowerPieceScript::DIRECT_LFET}, {180.0f, CubePowerPieceScript::DIRECT_RIGHT}});
}

void GameEngine::InvokeColumPowerAt(int xCo, int yCo) {
  LaunchBolts(
      *this, xCo, yCo,
      {{90.0f, CubePowerPieceScript::DIRECT_UP}, {270.0f, CubePowerPieceScript::DIRECT_DOWN}});
}

void GameEngine::SuperPowerPieceFlyFromTo(int x1, int y1, int x2, int y2) {
  const int top = _currentWindowStartRow + CURRENT_WINDOW_HEIGHT - 1;
  auto inWindow = [&](int x) { return x >= _currentWindowStartRow && x <= top; };
  // Both ends must lie in the window and within the columns, otherwise no beam is made. The sweep
  // in SuperPowerStep does not depend on a beam having started.
  if (!inWindow(x1) || !inWindow(x2) || y1 < 0 || y1 >= colum || y2 < 0 || y2 >= colum) return;
  if (!OnBoard(x1, y1) || !OnBoard(x2, y2) || !_gamePanel) return;
  GameObject* target = _cubeData.At(x2, y2).get();
  if (target == nullptr) return;
  GameObject* tmpl = superPowerTemplate ? superPowerTemplate.get()
                                        : PowerTemplates::SuperPower(_gamePanel->scene());
  GameObject* beam = platform::Instantiate(tmpl, _gamePanel.get());
  beam->SetActive(true);
  // SuperPowerStep holds back its sweep while the panel has a child of this name.
  beam->SetName("SuperPower");
  beam->SetLocalPosition(GetCubePosition(x1, y1));
  beam->SetLocalScale({1, 1, 1});
  const float dx = tileWidth * static_cast<float>(y1 - y2);
  const float dy = tileHeight * static_cast<float>(x1 - x2);
  // A beam onto its own cell has no direction; it stays unturned.
  float a = 0.0f;
  if (dx != 0.0f || dy != 0.0f) {
    // The arctangent alone cannot tell opposite directions apart, hence the half turn below for
    // negative dx. From (2,1) to (4,3) with square tiles, dx and dy are both minus two tiles:
    // atan(1) gives 45, and 45 - 180 = -135. A zero dx is handled apart to avoid dividing by it.
    a = dx != 0.0f ? std::atan(dy / dx) * 180.0f / 3.1415927f : (dy > 0 ? 90.0f : -90.0f);
    if (dx < 0) a -= 180.0f;
  }
  beam->SetLocalEulerAngles({0, 0, a});
  if (auto* script = beam->GetComponent<SuperPowerScript>()) {
    script->TargetPos(GetCubePosition(x2, y2));
    script->PowerFlag(_superBombTargetPowerType);
    script->CubeObj(target);
  }
}

void GameEngine::SuperPowerStep() {
  // Frames are not counted while a beam is still in the panel, so the pause below starts after the
  // last one has gone.
  if (!_superPowerFlag || (_gamePanel && _gamePanel->FindChild("SuperPower"))) return;
  ++_superPowerFrameIndex;
  if (_superPowerFrameIndex <= SUPER_POWER_FRAME_MAX) return;
  // The super bomb was swapped with another super bomb: the sweep then takes each piece in the
  // list, with no test of kind, row or super bomb.
  const bool all = _superBombTargetPowerType == GameCube::POWER_DESTROY_THIS_TYPE;
  const auto cubes = allCubes;
  for (const auto& ref : cubes) {
    GameCube* cube = ref.get();
    if (cube == nullptr) continue;
    if (all || (!cube->IsPowerSuperBomb() && cube->GetCubeType() == _superBombTargetCubeType &&
                cube->GetCOX() >= _currentWindowStartRow))
      cube->DestroyMe(0);
  }
  // Lowered after the sweep, which lets drags through this check again and stops further steps
  // until the next super power.
  _superPowerFlag = false;
}

// NotifyCubeDragged calls this before it records a new pair, so a kind or power left from an
// earlier swap cannot steer the next sweep.
void GameEngine::ResetSuperBombTarget() {
  _superBombTargetCube = nullptr;
  _superBombTargetCubeType = 0;
  _superBombTargetPowerType = 0;
}

void GameEngine::NotifySplashAt(int xCo, int yCo) {
  PlaySE(MusicManager::SE_CLIP_COMBO_5);
  InvokeRowPowerAt(xCo, yCo);
  InvokeColumPowerAt(xCo, yCo);
}

// The result says whether a power piece was found and set off, not that its effects are finished;
// HavePowerSplashing answers for bolts still flying.
bool GameEngine::InvokeAllPowerFruits() {
  bool found = false;
  const auto cubes = allCubes;
  for (const auto& ref : cubes) {
    GameCube* c = ref.get();
    if (c == nullptr || !c->IsPowerCube()) continue;
    found = true;
    c->DestroyMe(0);
  }
  return found;
}

bool GameEngine::HavePowerFruits() const {
  for (const auto& ref : allCubes)
    if (const GameCube* c = ref.get(); c != nullptr && c->IsPowerCube()) return true;
  return false;
}

bool GameEngine::HavePowerSplashing() const {
  return _powerPanel && _powerPanel->FindChild("powerTag") != nullptr;
}

// ---- props ----

void GameEngine::InvokeBombSquare(int xCo, int yCo) {
  // The panel matters for the effect alone; the cells are struck without it too.
  if (_gamePanel) {
    GameObject* tmpl = bombSquareTemplate ? bombSquareTemplate.get()
                                          : PowerTemplates::BombSquare(_gamePanel->scene());
    GameObject* fx = platform::Instantiate(tmpl, _gamePanel.get());
    fx->SetActive(true);
    fx->SetLocalScale({1, 1, 1});
    fx->SetLocalPosition(GetCubePosition(xCo, yCo));
  }
  // DestroyCube ignores cells off the board or outside the window, so a bomb in column 0 simply
  // loses the three cells of column -1.
  for (int i = xCo - 1; i <= xCo + 1; ++i)
    for (int j = yCo - 1; j <= yCo + 1; ++j) DestroyCube(i, j, 0);
}

void GameEngine::DestroyByBomb(int targetT) {
  // Cleared before the search, so the bomb is no longer pressed even when no piece of the kind is
  // found.
  bombPressed = false;
  int n = 0;
  GameCube* last = nullptr;
  const auto cubes = allCubes;
  for (const auto& ref : cubes) {
    GameCube* c = ref.get();
    if (c == nullptr || c->_type != targetT) continue;
    c->DestroyMe(0);
    ++n;
    last = c;
  }
  if (n == 0 || last == nullptr) return;
  // The score grows with the square of the count: 5 pieces at scoreFactor 2 give 10 * 5 * 5 * 2 =
  // 500, while 10 pieces give 2000.
  const int s = 10 * n * n * scoreFactor;
  if (GameView* view = GameView::GetInstance()) view->AddScore(s);
  const Vec3 p = GetCubePosition(last->_xCo, last->_yCo);
  if (gameObject() != nullptr)
    FloatingTextManager::DisplayTextAt(gameObject(), p.x, p.y, std::to_string(s), 2.0f, 0.5f);
}

void GameEngine::ChangeToPowerCubeAndInvoke(int xCo, int yCo) {
  if (yCo < 0 || yCo >= colum || xCo < _currentWindowStartRow ||
      xCo >= _currentWindowStartRow + CURRENT_WINDOW_HEIGHT || !OnBoard(xCo, yCo))
    return;
  GameCube* c = PieceOf(_cubeData.At(xCo, yCo).get());
  if (c == nullptr) return;
  // The piece must become a bomb before DestroyMe, so that it is destroyed as one.
  c->ChangeToPowerCube(GameCube::POWER_BOMB);
  c->powerFruitsLiveOneStepFlag = true;
  c->DestroyMe(0);
}

// ---- the cell power marker of the line-connect mode ----

void GameEngine::MoveCubePowerTo(int xCo, int yCo, int power) {
  if (!_powerPanel) return;
  // One marker is kept and moved; a new one is made on the first call and after
  // NotifyCubePowerInvoked has destroyed the last.
  if (!cubePowerObj) {
    GameObject* tmpl = cubePowerTemplate ? cubePowerTemplate.get()
                                         : PowerTemplates::CubePowerMarker(_powerPanel->scene());
    GameObject* marker = platform::Instantiate(tmpl, _powerPanel.get());
    marker->SetActive(true);
    // Turned upright to match the column shot that a non-zero _cubePower1Direction selects in
    // NotifyCubePowerInvoked.
    if (power == CUBE_POWER_1 && _cubePower1Direction != 0)
      marker->SetLocalEulerAngles({0, 0, 90.0f});
    if (auto* sprite = marker->GetComponent<platform::Sprite>()) sprite->MakePixelPerfect();
    cubePowerObj = marker;
  }
  GameObject* marker = cubePowerObj.get();
  if (auto* sprite = marker->GetComponent<platform::Sprite>())
    sprite->spriteName = "power" + std::to_string(power - 1);
  marker->SetLocalPosition(GetCubePosition(xCo, yCo));
  _cubePower = power;
  _cubePowerX = xCo;
  _cubePowerY = yCo;
}

void GameEngine::NotifyCubePowerInvoked() {
  GameObject* marker = cubePowerObj.get();
  if (marker == nullptr) return;
  const int x = _cubePowerX;
  const int y = _cubePowerY;
  auto cross = [this](int a, int b) {
    InvokeRowPowerAt(a, b);
    InvokeColumPowerAt(a, b);
  };
  switch (_cubePower) {
    case CUBE_POWER_1:
      if (_cubePower1Direction != 0)
        InvokeColumPowerAt(x, y);
      else
        InvokeRowPowerAt(x, y);
      break;
    case CUBE_POWER_2:
      cross(x, y);
      break;
    case CUBE_POWER_3:
      cross(x, y);
      // The second cross sits on a diagonal neighbour, stepping down in each coordinate unless
      // that would go below 0: (5,3) adds (4,2), and (5,0) adds (4,1).
      cross(x >= 1 ? x - 1 : x + 1, y >= 1 ? y - 1 : y + 1);
      break;
    case CUBE_POWER_4:
      cross(x - 1, y - 1);
      cross(x, y);
      cross(x + 1, y + 1);
      break;
    default:
      break;
  }
  platform::Destroy(marker);
  cubePowerObj = nullptr;
  // Drawn after the shot, for the next marker: 0 fires along the row, 1 along the column. Drawn
  // earlier, it could contradict the turn already shown.
  _cubePower1Direction = platform::Random::Current().RangeInclusive(0, 1);
  PlaySE(MusicManager::SE_CLIP_COMBO_5);
}

// ---- flight targets and counters ----

GameCube* GameEngine::GetARandomFruit(int& xCo, int& yCo) {
  // The coordinates are meaningful only with a non-null result; after a failed search they may
  // still hold the last random cell.
  xCo = 0;
  yCo = 0;
  platform::Random& random = platform::Random::Current();
  if (colum > 0) {
    for (int i = 0; i < 1000; ++i) {
      xCo = random.Range(_currentWindowStartRow, _currentWindowStartRow + CURRENT_WINDOW_HEIGHT);
      yCo = random.Range(0, colum);
      if (!OnBoard(xCo, yCo)) continue;
      GameCube* c = PieceOf(_cubeData.At(xCo, yCo).get());
      if (c != nullptr && !Excluded(*c, false)) return c;
    }
  }
  // The fallback takes the first match in list order. It is looser than the draws: eggs are
  // allowed and the piece need not stand in the window.
  for (const auto& ref : allCubes) {
    GameCube* c = ref.get();
    if (c == nullptr || c->gameObject() == nullptr || Excluded(*c, true)) continue;
    xCo = c->_xCo;
    yCo = c->_yCo;
    return c;
  }
  return nullptr;
}

GameCube* GameEngine::GetARandomFruitR() {
  auto accepts = [this](const GameCube& c) {
    if (c.IsEnemyCube() || c.IsEggCube() || c.IsPigCube() || c.IsBugCube()) return false;
    // A chained piece is refused unless it is also spread ice. Power pieces, diamonds and trapped
    // fruit pass here, unlike in Excluded.
    if (c.IsChained() && !c.IsSpreadIce()) return false;
    if (c.IsFlowerCube()) return false;
    return c._xCo >= _currentWindowStartRow && c._xCo < row;
  };
  if (allCubes.empty()) return nullptr;
  platform::Random& random = platform::Random::Current();
  const int n = static_cast<int>(allCubes.size());
  // Draws may repeat and miss a fitting piece, so the ordered scan below makes sure that one is
  // found if it exists.
  for (int i = 0; i < n; ++i) {
    GameCube* c = allCubes[static_cast<std::size_t>(random.Range(0, n))].get();
    if (c != nullptr && accepts(*c)) return c;
  }
  for (const auto& ref : allCubes)
    if (GameCube* c = ref.get(); c != nullptr && accepts(*c)) return c;
  return nullptr;
}

GameCube* GameEngine::GetAdjcentFruitsR(int xCo, int yCo, int d) {
  int code = d;
  // The search starts after d and wraps from 8 to 1. Seven tries leave out d itself: d = 6 tries
  // 7, 8, 1, 2, 3, 4, 5.
  for (int i = 0; i < 7; ++i) {
    ++code;
    if (code >= 9) code = 1;
    int x = xCo, y = yCo;
    bool exists = false;
    switch (code) {
      case CHECK_DIRECTION_LEFT:
        y -= 1;
        exists = yCo >= 1;
        break;
      case CHECK_DIRECTION_RIGHT:
        y += 1;
        exists = yCo < colum - 1;
        break;
      case CHECK_DIRECTION_UP:
        x += 1;
        exists = xCo < row - 1;
        break;
      case CHECK_DIRECTION_LEFTUP:
        x += 1;
        y -= 1;
        exists = yCo >= 1 && xCo < row - 1;
        break;
      case CHECK_DIRECTION_RIGHTUP:
        x += 1;
        y += 1;
        exists = xCo < row - 1 && yCo < colum - 1;
        break;
      case CHECK_DIRECTION_DOWN:
        x -= 1;
        exists = xCo >= 1;
        break;
      case CHECK_DIRECTION_LEFTDOWN:
        x -= 1;
        y -= 1;
        exists = xCo >= 1 && yCo >= 1;
        break;
      case CHECK_DIRECTION_RIGHTDOWN:
        x -= 1;
        y += 1;
        exists = xCo >= 1 && yCo < colum - 1;
        break;
      default:
        break;
    }
    if (!exists || !OnBoard(x, y)) continue;
    GameCube* c = PieceOf(_cubeData.At(x, y).get());
    if (c == nullptr) continue;
    // Power pieces and trapped fruit are not on this list, so they can be returned as neighbours.
    if (c->IsPigCube() || c->IsEnemyCube() || c->IsEggCube() || c->IsDiamondCube() ||
        c->IsBugCube() || c->IsChained() || c->IsSpreadIce() || c->IsFlowerCube())
      continue;
    return c;
  }
  return nullptr;
}

void GameEngine::NotifyCubePowerFlyStopped() {
  --flyingCubePowerCount;
  // The training step waits for the last flight to land, whereas stage3PowerFlag below is cleared
  // at each landing.
  if (flyingCubePowerCount <= 0) {
    UserManager* user = UserManager::GetInstance();
    if (user != nullptr && user->Stage() == 3)
      if (MessageWindow* window = MessageWindow::GetInstance())
        window->CheckNextTrainingStepForStage3();
  }
  stage3PowerFlag = false;
}

// ---- splash time ----

bool GameEngine::StartSplashTimeInsteadOfWin() {
  // Splash time is granted once: a second call returns false. A call refused for want of moves
  // leaves the flag unset.
  if (_splashTimeDone) return false;
  StageManager* stages = StageManager::GetInstance();
  if (stages == nullptr || stages->StageMoves() <= 0) return false;
  _splashTimeDone = true;
  MessageWindow* window = MessageWindow::GetInstance();
  // With no message window there is no banner to show, so splash time is started directly.
  if (window != nullptr)
    window->ShowSplashTimeBanner();
  else
    NotifySplashTimeStart();
  return true;
}

// Sets the partner alone; its kind and power type keep their values until InvokePowerGemEx derives
// the kind from it.
void GameEngine::SetSuperBombTargetCube(GameCube* c) { _superBombTargetCube = c; }

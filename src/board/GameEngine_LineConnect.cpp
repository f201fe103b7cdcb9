/*
 * Follows a finger over the board and spends the drawn line as one move. NotifyDragStarted checks
 * that the board is at rest and seeds lineStack, LineConnectStep adds or takes back cells, and on
 * release NotifyDragStopped either undoes the line or destroys it. lineStack holds the cells as
 * flat x, y pairs, and while a line is drawn its last pair must agree with _lastDragX and
 * _lastDragY. Each change of the line is followed by ShowShadowAt, whose row and column flags are
 * not just for display: they decide which strikes fall when the line is taken.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "pieces/LineConnectArt.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameHint.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/windows/MessageWindow.h"

// The line-connect drag: a press starts a line, the touch extends it through
// neighbouring pieces of one type (diagonals too), drawing back over the
// previous cell takes the last one back, and the release takes a line of
// three or more as the move. Power pieces in the line shade whole rows and
// columns, which strike when the line is taken.

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
// Tint of a shaded cell.
constexpr platform::Color kShadowColor{0.0f, 0.5f, 0.1f, 0.75f};

// Neighbour offsets (row, column) in the order the touch tests them.
constexpr int kNeighbours[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                   {0, 1},   {1, -1}, {1, 0},  {1, 1}};

bool InWindow(const GameEngine& e, int x) {
  return x >= e._currentWindowStartRow &&
         x < e._currentWindowStartRow + GameEngine::CURRENT_WINDOW_HEIGHT;
}

// Kinds that make a line: the seven fruits and the eggs.
bool Lineable(int t) { return (t >= 1 && t <= 7) || (t >= 31 && t <= 33); }

// A piece that the line may take in: standing still on its cell and free to
// be destroyed by a line.
bool Connectable(const GameCube& c) {
  return !(c._moving || c.IsFalling() || c._pendingDestroy || c._destroying || c._covered ||
           c.IsChainLock() || c.IsBugCube() || c.IsFlowerCube() || c.IsPigCube() ||
           c.IsEnemyCube() || c._blackHole || c.IsKey());
}

// The piece whose line follows the touch: the one standing in the cell.
GameCube* LinePiece(const GameEngine& e, int x, int y) {
  if (!e.OnBoard(x, y)) return nullptr;
  return e.CubeAt(x, y);
}

}  // namespace

// ---- start, follow and stop ----

void GameEngine::NotifyDragStarted(int xCo, int yCo, GameCube* cube) {
  // Comes before the checks, so even a press that is refused below ends the opening settle.
  EndOpeningSettle();
  if (_pendingGameLose || _pendingGameVictory || _gamePendingV) {
    Trace("NotifyDragStarted refused: the stage is ending");
    return;
  }
  if (_pendingCheckFruitsMoveFlag) {
    Trace("NotifyDragStarted refused: obstacles still to act");
    return;
  }
  if (HaveMovingCubes() || IsTrappedFruitsMoving()) {
    Trace("NotifyDragStarted refused: pieces move");
    return;
  }
  if (_dragging) {
    Trace("NotifyDragStarted refused: a line is being drawn");
    return;
  }
  if (_viewWindowSlipping) {
    Trace("NotifyDragStarted refused: the view window slides");
    return;
  }
  if (!gameInitFinished || !_gamePlaying || _switching || _splashTime) return;
  if (!OnBoard(xCo, yCo) || !InWindow(*this, xCo)) return;
  GameCube* first = cube != nullptr ? cube : CubeAt(xCo, yCo);
  // The piece passed in must be the one the board holds in that cell, so a press reported by a
  // piece that has since left its cell starts nothing.
  if (first == nullptr || first != CubeAt(xCo, yCo) || !Connectable(*first) ||
      !Lineable(_data.Get(xCo, yCo)))
    return;

  // Marks left by the strikes of the last move must not carry over into this one.
  for (const auto& ref : allCubes)
    if (GameCube* c = ref.get()) c->haveDestroyedByPower = false;
  speedFactor = 2.0f;
  shadowPowerSelectedNum = 0;
  shadowDirect = 0;
  lastShadowDirect = 0;
  _lastDragX = xCo;
  _lastDragY = yCo;
  // Counts the pieces added after the first: 0 for a single piece, 2 for a line of three.
  // GetSelectedCredits adds the first one back.
  selectedJewels = 0;
  if (GameHint* hint = GameHint::GetInstance()) hint->Hide();
  first->Selected(true);
  // Fixes the type for the whole line; IsValidConnect compares each further cell with it.
  _selectedJewelType = _data.Get(xCo, yCo);
  if (first->IsPowerCube()) {
    ++shadowPowerSelectedNum;
    // shadowDirect keeps the direction of the first power piece and is used while there is just
    // one. lastShadowDirect follows the power piece added last and is used from three on.
    shadowDirect = lastShadowDirect = first->GetPowerDirect();
  }
  if (StageManager::GetInstance()->StageMode() == StageManager::STAGE_MODE_EGG)
    _lastEggScript = first;
  _bugDestroyed = false;
  _iceDestroyed = false;
  lineStack.clear();
  lineStack.push_back(xCo);
  lineStack.push_back(yCo);
  ShowShadowAt();
  _dragging = true;
  // With the present position stored, LineConnectStep does nothing until the touch really moves.
  lastDragPointer = platform::Input::PointerPosition();
  PlayLineSelectSound();
}

// One call adds or takes back at most one cell, so a swipe across several cells is followed over
// several pointer positions.
void GameEngine::LineConnectStep() {
  if (!_dragging) return;
  // A stage torn down under the finger leaves no line for the next board.
  if (!gameInitFinished) {
    _dragging = false;
    lineStack.clear();
    selectedJewels = 0;
    shadowPowerSelectedNum = 0;
    return;
  }
  if (platform::Input::TouchCount() == 0) {
    _dragging = false;
    NotifyDragStopped();
    return;
  }
  const platform::Vec2 pointer = platform::Input::PointerPosition();
  if (pointer.x == lastDragPointer.x && pointer.y == lastDragPointer.y) return;
  lastDragPointer = pointer;
  GameObject* panel = _gamePanel.get();
  if (panel == nullptr) return;
  const platform::Vec2 world = platform::Input::ScreenToWorld(pointer);
  // GetCubePosition gives cell centres in the panel's own coordinates, so the touch is brought
  // there before the two are compared.
  const Vec3 local = panel->InverseTransformPoint({world.x, world.y, 0});
  // Where the touch lies from the last cell: a quick swipe that overshoots
  // a neighbour's tile still reaches it by its direction.
  const Vec3 last = GetCubePosition(_lastDragX, _lastDragY);
  const float dx = local.x - last.x, dy = local.y - last.y;
  cubeLineDis = std::sqrt(dx * dx + dy * dy);
  // In degrees, 0 to the right and 90 towards higher rows. atan2 gives -180 to 180, so negative
  // angles are lifted: straight down turns from -90 into 270.
  lastAngle = std::atan2(dy, dx) * 180.0f / kPi;
  if (lastAngle < 0) lastAngle += 360.0f;

  int hitX = -1, hitY = -1;
  // First pass: a touch that lies on a neighbour's tile. It takes precedence over the pass by
  // direction below, which runs only when no tile was hit.
  for (const auto& n : kNeighbours) {
    const int x = _lastDragX + n[0], y = _lastDragY + n[1];
    if (IsHitCube(x, y, local)) {
      hitX = x;
      hitY = y;
      break;
    }
  }
  if (hitX < 0) {
    for (const auto& n : kNeighbours) {
      const int x = _lastDragX + n[0], y = _lastDragY + n[1];
      if (IsInterect(x, y)) {
        hitX = x;
        hitY = y;
        break;
      }
    }
  }
  if (hitX < 0) return;
  // Asked before extending, because the previous cell is still selected and IsValidConnect would
  // refuse it.
  if (CheckLineReverse(hitX, hitY)) return;
  if (hitX == _lastDragX && hitY == _lastDragY) return;
  const int code = IsValidConnect(hitX, hitY, _lastDragX, _lastDragY);
  // Relies on the CONNECT_ codes lying between these two; the -1 of a refused cell falls outside.
  if (code < CONNECT_LEFT || code > CONNECT_RIGHTDOWN) return;
  GameCube* previous = LinePiece(*this, _lastDragX, _lastDragY);
  GameCube* next = LinePiece(*this, hitX, hitY);
  if (previous == nullptr || next == nullptr) return;
  // The code belongs to the piece the line leaves, not to the one it enters. That is why
  // CheckLineReverse clears it on the piece that becomes the last one again.
  previous->SetSelectedType(code);
  ++selectedJewels;
  if (next->IsPowerCube()) {
    if (shadowPowerSelectedNum == 0) shadowDirect = next->GetPowerDirect();
    lastShadowDirect = next->GetPowerDirect();
    ++shadowPowerSelectedNum;
  }
  next->Selected(true);
  if (StageManager::GetInstance()->StageMode() == StageManager::STAGE_MODE_EGG)
    _lastEggScript = next;
  // The last cell has to move on before ShowShadowAt, which shades outwards from it.
  _lastDragX = hitX;
  _lastDragY = hitY;
  lineStack.push_back(hitX);
  lineStack.push_back(hitY);
  ShowShadowAt();
  PlayLineSelectSound();
}

// True means that the line was shortened, and LineConnectStep then stops without trying to extend
// it.
bool GameEngine::CheckLineReverse(int xCo, int yCo) {
  const std::size_t n = lineStack.size();
  if (n < 4) return false;
  // Two numbers make a cell, so at least four are needed. With 2, 3, 2, 4 on the stack the
  // previous cell is (2, 3) and the last (2, 4); a touch on (2, 3) leaves just 2, 3.
  const int px = lineStack[n - 4], py = lineStack[n - 3];
  if (xCo != px || yCo != py || !IsSelectedCube(xCo, yCo)) return false;
  const int lx = lineStack[n - 2], ly = lineStack[n - 1];
  lineStack.resize(n - 2);
  if (GameCube* dropped = LinePiece(*this, lx, ly)) {
    if (dropped->IsPowerCube() && shadowPowerSelectedNum > 0) --shadowPowerSelectedNum;
    dropped->SetSelectedType(GameCube::SELECTED_NONE);
    dropped->Selected(false);
  }
  if (selectedJewels > 0) --selectedJewels;
  if (GameCube* back = LinePiece(*this, px, py)) back->SetSelectedType(GameCube::SELECTED_NONE);
  _lastDragX = px;
  _lastDragY = py;
  ShowShadowAt();
  PlayLineSelectSound();
  return true;
}

// Gives the direction code of the step from the last cell to this one, or -1 when it is not
// allowed. Refusing selected pieces keeps a line from using a cell twice.
int GameEngine::IsValidConnect(int xCo, int yCo, int lastX, int lastY) const {
  if (!OnBoard(xCo, yCo) || !InWindow(*this, xCo)) return -1;
  if (_data.Get(xCo, yCo) != _selectedJewelType) return -1;
  const GameCube* c = CubeAt(xCo, yCo);
  if (c == nullptr || c->_selected || !Connectable(*c)) return -1;
  const int dx = xCo - lastX, dy = yCo - lastY;
  if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) return -1;
  // x is the row, so dx > 0 means up and dy < 0 means left. From (4, 2) to (5, 1) dx = 1 and dy =
  // -1, which gives CONNECT_LEFTUP.
  if (dx == 0) return dy < 0 ? CONNECT_LEFT : CONNECT_RIGHT;
  if (dy == 0) return dx > 0 ? CONNECT_UP : CONNECT_DOWN;
  if (dy < 0) return dx > 0 ? CONNECT_LEFTUP : CONNECT_LEFTDOWN;
  return dx > 0 ? CONNECT_RIGHTUP : CONNECT_RIGHTDOWN;
}

bool GameEngine::IsHitCube(int xCo, int yCo, Vec3 local) const {
  if (!OnBoard(xCo, yCo)) return false;
  const Vec3 c = GetCubePosition(xCo, yCo);
  // The hit area reaches 40% of a tile to each side of the centre. With tiles 100 wide that is 40
  // each way, leaving a strip of 20 between two neighbours where neither is hit.
  return std::fabs(local.x - c.x) <= tileWidth * 0.4f &&
         std::fabs(local.y - c.y) <= tileHeight * 0.4f;
}

// Judges by direction alone, using the cubeLineDis and lastAngle that LineConnectStep has just
// worked out, so it is meaningful only after them. Closer than 60 units to the last cell's centre
// the direction does not count.
bool GameEngine::IsInterect(int xCo, int yCo) const {
  if (!OnBoard(xCo, yCo) || cubeLineDis < 60.0f) return false;
  const float dx = static_cast<float>(yCo - _lastDragY) * tileWidth;
  const float dy = static_cast<float>(xCo - _lastDragX) * tileHeight;
  float a = std::atan2(dy, dx) * 180.0f / kPi;
  if (a < 0) a += 360.0f;
  float d = std::fabs(a - lastAngle);
  // Takes the shorter way round the circle: 350 and 10 degrees differ by 340, and the minimum of
  // 340 and 20 is 20, which matches. On square tiles the limit of 22.5 to either side gives each
  // of the eight neighbours its own sector of 45 degrees.
  d = std::min(d, 360.0f - d);
  return d < 22.5f;
}

// Either undoes the line or takes it. The refusals all return before SetStageMoves is reached, so
// an undone line costs no move.
void GameEngine::NotifyDragStopped() {
  HideFruitNumDragged();
  _dragging = false;
  std::vector<GameCube*> line;
  // Pieces that are no longer selected drop out, so s can be smaller than the number of cells in
  // lineStack.
  for (std::size_t i = 0; i + 1 < lineStack.size(); i += 2)
    if (GameCube* c = LinePiece(*this, lineStack[i], lineStack[i + 1]);
        c != nullptr && c->_selected)
      line.push_back(c);
  // The stack and the power count are reset before ShowShadowAt, which then clears the old shade
  // and draws no new one.
  auto undo = [&] {
    for (GameCube* c : line) {
      c->SetSelectedType(GameCube::SELECTED_NONE);
      c->Selected(false);
    }
    lineStack.clear();
    selectedJewels = 0;
    shadowPowerSelectedNum = 0;
    ShowShadowAt();
  };
  // A line left selected would stay on the board when the stage ends.
  if (GamePendingEnd()) {
    undo();
    return;
  }
  const int s = static_cast<int>(line.size());
  ResetBackgroundBlockFlags();
  // On stage 3, while stage3PowerFlag is set, a line needs at least seven pieces; six are undone.
  if (UserManager::GetInstance()->Stage() == 3 && s <= 6 && stage3PowerFlag) {
    undo();
    return;
  }
  // Has to come before the DestroyCube calls, while the pieces still stand in their cells.
  for (std::size_t i = 0; i + 1 < lineStack.size(); i += 2)
    if (IsTrappedCube(lineStack[i], lineStack[i + 1]))
      StoreTrappedTargetsEx(lineStack[i], lineStack[i + 1]);
  if (s < 3) {
    undo();
    return;
  }

  StageManager* stages = StageManager::GetInstance();
  _checkFruitsMovingFlag = true;
  _pendingCheckFruitsMoveFlag = false;
  if (stages->StageMode() == StageManager::STAGE_MODE_COLOR_SQE &&
      stages->GetColorSeq(stages->ColorSeqCount()) <= 0)
    stages->SetColorSeqCount(stages->ColorSeqCount() + 1);
  // Starts from 1 for each move, and the line's length is added below: five pieces make 6.
  scoreFactor = 1;
  lastMatchTime = Now();
  // While this is up CheckIfCanSwitch returns early, so no hint is searched on a half-cleared
  // board.
  destroyingCubesFlag = true;
  stages->SetStageMoves(stages->StageMoves() - 1);
  ++movesSpent;
  ++acceptedSwaps;
  if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->UpdateMoves();

  // The line is the move: its pieces go, one after another along it. A
  // power piece in the line has spent its power on the shade, so it goes
  // as a plain piece and its lines strike once, below.
  scoreFactor += s;
  for (GameCube* c : line) {
    if (!c->IsPowerCube()) continue;
    c->SetPowerBomb(false);
    c->SetPowerDestroyRow(false);
    c->SetPowerDestroyColum(false);
    c->SetPowerDestroyCross(false);
    c->SetPowerDestroyThisType(false);
  }
  // Grows by one per cell in the order of drawing, so a line of four goes with delays 0, 1, 2 and
  // 3.
  int delay = 0;
  for (std::size_t i = 0; i + 1 < lineStack.size(); i += 2)
    DestroyCube(lineStack[i], lineStack[i + 1], delay++);
  NotifyCubePowerInvoked();
  // Shaded rows and columns strike from the line's last cell, edge to edge.
  for (int r = 0; r < row; ++r)
    if (IsRowPower(r)) InvokeRowPowerAt(r, _lastDragY);
  // Both strike loops read the flags left by the last change of the line. ShowShadowAt clears
  // them, so its call has to stay below these loops.
  for (int c = 0; c < colum; ++c)
    if (IsColumPower(c)) InvokeColumPowerAt(_lastDragX, c);
  if (GameCube* t = _trappedFruit1.get()) t->TrappedRefill();
  if (GameCube* t = _trappedFruit2.get()) t->TrappedRefill();
  // A piece that took the hit without dying (ice, a chain) leaves the line.
  for (GameCube* c : line) {
    if (c->_pendingDestroy || c->_destroying) continue;
    c->SetSelectedType(GameCube::SELECTED_NONE);
    if (c->_selected) c->Selected(false);
  }
  lineStack.clear();
  shadowPowerSelectedNum = 0;
  ShowShadowAt();
  // The destruction requests are given; from here the dying pieces count
  // as moving, so the board takes no press until they have gone and the
  // columns have settled.
  destroyingCubesFlag = false;
  if (MessageWindow* window = MessageWindow::GetInstance()) window->CloseTrainingBanner();
  _userPlayedThisRound = true;
  if (!HaveMovingCubes()) {
    // Nothing died (every piece absorbed the hit): the board is still now.
    _pendingCheckFruitsMoveFlag = true;
    _pendingCheckFruitsFrameIndex = 0;
    if (stages->CheckVictory()) GameVictoryPending();
  }
}

// ---- shading ----

void GameEngine::ShowShadowAt() {
  // A stage of another size needs flags to match, because SetCubePowerShadowByRow and
  // SetCubePowerShadowByColum index them after checking only against row and colum.
  if (static_cast<int>(shadowRowFlag.size()) != row) shadowRowFlag.assign(row, false);
  if (static_cast<int>(shadowColumFlag.size()) != colum) shadowColumFlag.assign(colum, false);
  // The shading follows the line as it is now: a cell taken back takes its
  // lines back too.
  std::fill(shadowRowFlag.begin(), shadowRowFlag.end(), false);
  // A flag left standing would also make SetCubePowerShadowByRow or SetCubePowerShadowByColum
  // return at once, and its line would stay unshaded.
  std::fill(shadowColumFlag.begin(), shadowColumFlag.end(), false);
  for (int x = 0; x < _backgroundShadowBlock.rows(); ++x)
    for (int y = 0; y < _backgroundShadowBlock.columns(); ++y)
      if (platform::Sprite* s = _backgroundShadowBlock.At(x, y).get()) s->color.a = 0.0f;

  const int n = shadowPowerSelectedNum;
  if (n > 0 && OnBoard(_lastDragX, _lastDragY)) {
    const int x = _lastDragX, y = _lastDragY;
    // Further lines go upwards and to the left first and switch to the other side at the edge.
    // With row = 9, x = 7 and k = 3, 10 is off the board, so row 4 is taken. A result that is
    // still off the board is dropped by the range check of the shading methods.
    auto rowAway = [&](int k) { return x + k < row ? x + k : x - k; };
    auto columAway = [&](int k) { return y - k >= 0 ? y - k : y + k; };
    if (n >= 9) {
      for (int r = 0; r < row; ++r) SetCubePowerShadowByRow(r);
      for (int c = 0; c < colum; ++c) SetCubePowerShadowByColum(c);
    } else if (n == 1) {
      // A single power piece shades just one line, along its own direction but through the line's
      // last cell, so the shade moves with the touch.
      if (shadowDirect == GameCube::CUBE_POWER_DIRECTION_LR)
        SetCubePowerShadowByRow(x);
      else
        SetCubePowerShadowByColum(y);
    } else {
      SetCubePowerShadowByRow(x);
      SetCubePowerShadowByColum(y);
      // Each further pair of power pieces reaches one line further out.
      for (int m = 3; m <= n; ++m) {
        // m = 3 and 4 give k = 1, 5 and 6 give 2, 7 and 8 give 3. An odd m adds a row or a column,
        // chosen by lastShadowDirect; the even one after it asks for both, and the line already
        // shaded returns on its flag. So n = 4 shades the cross through the last cell plus one row
        // and one column next to it.
        const int k = (m - 1) / 2;
        const bool both = m % 2 == 0;
        if (both || lastShadowDirect == GameCube::CUBE_POWER_DIRECTION_LR)
          SetCubePowerShadowByRow(rowAway(k));
        if (both || lastShadowDirect != GameCube::CUBE_POWER_DIRECTION_LR)
          SetCubePowerShadowByColum(columAway(k));
      }
    }
  }
  // Comes last, because GetSelectedCredits reads the finished shade.
  ShowRescueCredits();
}

// Repeated on each change of the line, and a credit of 0 is passed on too, so a preview can go
// back down when cells are taken back.
void GameEngine::ShowRescueCredits() {
  const int mode = StageManager::GetInstance()->StageMode();
  if (mode != StageManager::STAGE_MODE_RESCUE && mode != StageManager::STAGE_MODE_RESCUE_FROM_MUD)
    return;
  for (const auto& c : allCubes)
    if (c && c->Trapped()) c->ShowTrappedCreditPreview(GetSelectedCredits(c.get()));
}

// Works hand in hand with SetCubePowerShadowByColum: each calls the other at a power piece, so the
// shade spreads like a chain. The flag is set before the loop to end that recursion; two power
// pieces that reach each other would otherwise call back and forth without end.
void GameEngine::SetCubePowerShadowByRow(int xCo) {
  if (xCo < 0 || xCo >= row || shadowRowFlag[static_cast<std::size_t>(xCo)]) return;
  shadowRowFlag[static_cast<std::size_t>(xCo)] = true;
  for (int y = 0; y < colum; ++y) {
    if (!IsBackgroundShadow(xCo, y)) {
      LineConnectArt::Register();
      // Allocated on first use and again when the board's size has changed. A cell's sprite is
      // then kept and reused: ShowShadowAt hides it through its alpha and does not destroy it.
      if (_backgroundShadowBlock.rows() != row || _backgroundShadowBlock.columns() != colum)
        _backgroundShadowBlock.Allocate(row, colum);
      platform::Sprite* s = _backgroundShadowBlock.At(xCo, y).get();
      if (s == nullptr && _gamePanel) {
        GameObject* o = _gamePanel->scene().CreateObject("CubeShadow", _gamePanel.get());
        o->SetLocalPosition(GetCubePosition(xCo, y));
        s = o->AddComponent<platform::Sprite>();
        s->spriteName = "CubeShadow";
        s->width = tileWidth;
        s->height = tileHeight;
        s->SetDepth(GameCube::kFruitDepth - 1);
        _backgroundShadowBlock.Set(xCo, y, s);
      }
      if (s != nullptr) s->color = kShadowColor;
    }
    // The strike carries on through the power pieces it meets.
    if (const GameCube* c = CubeAt(xCo, y); c != nullptr && c->IsPowerCube() && !c->_selected)
      SetCubePowerShadowByColum(y);
  }
}

// The counterpart of SetCubePowerShadowByRow for columns; a change in one usually has to be made
// in the other.
void GameEngine::SetCubePowerShadowByColum(int yCo) {
  if (yCo < 0 || yCo >= colum || shadowColumFlag[static_cast<std::size_t>(yCo)]) return;
  shadowColumFlag[static_cast<std::size_t>(yCo)] = true;
  for (int x = 0; x < row; ++x) {
    if (!IsBackgroundShadow(x, yCo)) {
      LineConnectArt::Register();
      if (_backgroundShadowBlock.rows() != row || _backgroundShadowBlock.columns() != colum)
        _backgroundShadowBlock.Allocate(row, colum);
      platform::Sprite* s = _backgroundShadowBlock.At(x, yCo).get();
      if (s == nullptr && _gamePanel) {
        GameObject* o = _gamePanel->scene().CreateObject("CubeShadow", _gamePanel.get());
        o->SetLocalPosition(GetCubePosition(x, yCo));
        s = o->AddComponent<platform::Sprite>();
        s->spriteName = "CubeShadow";
        s->width = tileWidth;
        s->height = tileHeight;
        s->SetDepth(GameCube::kFruitDepth - 1);
        _backgroundShadowBlock.Set(x, yCo, s);
      }
      if (s != nullptr) s->color = kShadowColor;
    }
    // Selected power pieces are left out, as they already count in shadowPowerSelectedNum. An
    // unselected one at (2, 5) in shaded column 5 brings in row 2 as well.
    if (const GameCube* c = CubeAt(x, yCo); c != nullptr && c->IsPowerCube() && !c->_selected)
      SetCubePowerShadowByRow(x);
  }
}

// ---- small queries ----

bool GameEngine::IsRowPower(int xCo) const {
  // Checked against the vector's own size and not against row, so the answer is false while no
  // shade has been worked out yet.
  return xCo >= 0 && xCo < static_cast<int>(shadowRowFlag.size()) &&
         shadowRowFlag[static_cast<std::size_t>(xCo)];
}

bool GameEngine::IsColumPower(int yCo) const {
  return yCo >= 0 && yCo < static_cast<int>(shadowColumFlag.size()) &&
         shadowColumFlag[static_cast<std::size_t>(yCo)];
}

// False for a cell off the board, so callers need no range check of their own.
bool GameEngine::IsSelectedCube(int xCo, int yCo) const {
  const GameCube* c = OnBoard(xCo, yCo) ? CubeAt(xCo, yCo) : nullptr;
  return c != nullptr && c->_selected;
}

bool GameEngine::IsPowerCube(int xCo, int yCo) const {
  const GameCube* c = OnBoard(xCo, yCo) ? CubeAt(xCo, yCo) : nullptr;
  return c != nullptr && c->IsPowerCube();
}

bool GameEngine::IsBackgroundShadow(int xCo, int yCo) const {
  const platform::Sprite* s = _backgroundShadowBlock.At(xCo, yCo).get();
  // A shaded cell has alpha 0.75 and a cleared one 0. If kShadowColor's alpha fell to 0.7 or less,
  // shaded cells would no longer be recognised and their credits would drop to 0.
  return s != nullptr && s->color.a > 0.7f;
}

// A selected piece is credited with the line's length plus 5 for each power piece in it: four
// pieces with one power piece give 3 + 5 + 1 = 9. A line of a single piece gives 0. A piece that
// merely stands in the shade gets the power part, here 5.
int GameEngine::GetSelectedCredits(const GameCube* cube) const {
  if (cube == nullptr) return 0;
  const int n = shadowPowerSelectedNum;
  if (cube->_selected) return selectedJewels == 0 ? 0 : selectedJewels + 5 * n + 1;
  if (IsBackgroundShadow(cube->_xCo, cube->_yCo)) return 5 * n;
  return 0;
}

void GameEngine::HideFruitNumDragged() {
  if (GameObject* o = _fruitsNumDraggedLabel.get())
    if (auto* label = o->GetComponent<platform::Label>()) label->SetAlpha(0.0f);
  if (platform::Sprite* s = _fruitNumDraggedBgSprite.get()) s->SetAlpha(0.0f);
}

void GameEngine::ShowFruitNumDragged() {
  if (StageManager::GetInstance()->StageMode() == StageManager::STAGE_MODE_COLOR_SQE)
    HideFruitNumDragged();
}

void GameEngine::ReinitPowerAmtType() {
  powerAmtType1 = powerAmtType2 = powerAmtType3 = powerAmtType4 = powerAmtType5 = 0;
}

// A kind outside 1 to 5 counts as 0.
int GameEngine::GetPowerAmtType(int kind) const {
  switch (kind) {
    case 1:
      return powerAmtType1;
    case 2:
      return powerAmtType2;
    case 3:
      return powerAmtType3;
    case 4:
      return powerAmtType4;
    case 5:
      return powerAmtType5;
    default:
      return 0;
  }
}

// The cue follows the line's length, so selectedJewels must be up to date before the call. 0 or 1
// piece added gives 31, 2 gives 32, 3 gives 33, 9 gives 39, and from 10 on it stays at 40. After a
// cell is taken back the cue steps down the same way.
void GameEngine::PlayLineSelectSound() const {
  const int added = selectedJewels;
  int cue = 31;
  if (added == 2)
    cue = 32;
  else if (added >= 3 && added <= 9)
    cue = 30 + added;
  else if (added >= 10)
    cue = 40;
  if (MusicManager* music = MusicManager::GetInstance()) music->PlaySE(cue, 100, 3);
}

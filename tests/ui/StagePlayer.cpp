/*
 * Plays a stage by sending pointer drags, at most one per call of Step. A step runs one frame,
 * waits until the board is at rest, lists the swaps that would complete a line and takes the best;
 * a tutorial's pointer goes before that list, and the game's own hint serves when the list is
 * empty. A tried move is barred until the engine's count of accepted swaps changes, which stops
 * the player from repeating a refused one. In board positions x is the row, counted upwards, and y
 * the column.
 */
#include "ui/StagePlayer.h"

#include <algorithm>
#include <vector>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "stages/StageData.h"
#include "stages/StageManager.h"
#include "ui/game/GameHint.h"
#include "ui/windows/MessageWindow.h"

namespace {

// A swap of (x, y) with (tx, ty). pieces counts the distinct cells of the completed lines, and
// gold counts those among them that are not gold yet, so a higher number is better in both.
struct Move {
  int x, y, tx, ty;
  int gold, pieces;
};

// Moves asks this of both ends of a swap, HintMove only of the piece to be dragged.
bool Swappable(const GameCube& c) {
  return !(c.IsEnemyCube() || c.IsBugCube() || c.IsPigCube() || c.IsFlowerCube() || c.IsChained() ||
           c.IsSpreadIce() || c.Trapped() || c.IsMoving() || c.IsDestroying() || c.IsFalling() ||
           c.Covered());
}

// Other types complete no line here, even with three side by side.
bool Lineable(int t) { return (t >= 1 && t <= 6) || (t >= 31 && t <= 33); }

// The cells of the lines a piece of type t at (x, y) would complete.
void LineCells(const GameEngine& e, int x, int y, int t, std::vector<std::pair<int, int>>& out) {
  if (!Lineable(t)) return;
  // CurrentTopRow is one past the last visible row, hence the minus 1 for a scan that includes its
  // end.
  const int bottom = e.CurrentWindowStartRow();
  const int top = e.CurrentTopRow() - 1;
  // Both runs start with the cell itself, so two matching neighbours are enough for three. When a
  // row and a column are completed together, this cell goes into the result twice.
  std::vector<std::pair<int, int>> v{{x, y}}, h{{x, y}};
  for (int i = x - 1; i >= bottom && e.IsCubeOfType(i, y, t); --i) v.push_back({i, y});
  for (int i = x + 1; i <= top && e.IsCubeOfType(i, y, t); ++i) v.push_back({i, y});
  for (int j = y - 1; j >= 0 && e.IsCubeOfType(x, j, t); --j) h.push_back({x, j});
  for (int j = y + 1; j < e.colum && e.IsCubeOfType(x, j, t); ++j) h.push_back({x, j});
  if (v.size() >= 3) out.insert(out.end(), v.begin(), v.end());
  if (h.size() >= 3) out.insert(out.end(), h.begin(), h.end());
}

// Moves reads the cell data directly, so a board still in motion would give it swaps that no
// longer hold once the pieces settle.
bool Ready(const GameEngine& e) {
  return e.gameInitFinished && e.GameTimePlaying() && !e.IsGamePause() && !e._switching &&
         !e.IsViewWindowMoving() && !e.IsGameReiniting() && !e.GamePendingEnd() &&
         !e._gamePendingV && !e.DestroyingCubes() && !e._splashTime && !e.HaveMovingCubes();
}

// Tries each swap on the engine's own data: the two types are exchanged, the lines measured and
// the types put back. No frame may run in between, or the game would see the trial swap.
std::vector<Move> Moves(GameEngine& e) {
  std::vector<Move> moves;
  const StageManager* s = StageManager::GetInstance();
  auto usable = [&](int x, int y) -> GameCube* {
    if (!e._cubeData.At(x, y) || e._data.Get(x, y) <= 0) return nullptr;
    if (s->BackgroundBlockChain(x, y) || s->BackgroundBlockDChain(x, y)) return nullptr;
    GameCube* c = e.cubesScriptReflection.At(x, y).get();
    return c != nullptr && Swappable(*c) ? c : nullptr;
  };
  const int bottom = std::max(e.CurrentWindowStartRow(), 0);
  const int top = std::min(e.CurrentTopRow(), e.row);
  for (int x = bottom; x < top; ++x) {
    for (int y = 0; y < e.colum; ++y) {
      if (usable(x, y) == nullptr) continue;
      // Up and right are enough, since the swap with the lower or left neighbour is tried from
      // that neighbour.
      for (const auto& d : {std::pair{1, 0}, std::pair{0, 1}}) {
        const int tx = x + d.first, ty = y + d.second;
        if (tx >= top || ty >= e.colum || usable(tx, ty) == nullptr) continue;
        const int ta = e._data.Get(x, y), tb = e._data.Get(tx, ty);
        e._data.Set(x, y, tb);
        e._data.Set(tx, ty, ta);
        std::vector<std::pair<int, int>> cells;
        LineCells(e, x, y, tb, cells);
        LineCells(e, tx, ty, ta, cells);
        // Put back before the exit for a swap without lines, so the board is whole again on both
        // paths.
        e._data.Set(x, y, ta);
        e._data.Set(tx, ty, tb);
        // Removes doubles, so that each cell counts once: a row of three crossing a column of
        // three gives six entries but five cells.
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        if (cells.empty()) continue;
        int gold = 0;
        for (const auto& [cx, cy] : cells)
          if (s->GetBackgroundBlockType(cx, cy) != StageData::BACKGROUND_GOLD) ++gold;
        moves.push_back({x, y, tx, ty, gold, static_cast<int>(cells.size())});
      }
    }
  }
  return moves;
}

// The game's own hint (a swap or a slide into an empty cell).
bool HintMove(const GameEngine& e, Move& m) {
  if (!e.OnBoard(e.hintX, e.hintY)) return false;
  const GameCube* c = e.CubeAt(e.hintX, e.hintY);
  if (c == nullptr || !Swappable(*c)) return false;
  // A hint is used only when there is no listed swap to rank it against, so its counts stay 0.
  m = {e.hintX, e.hintY, e.hintX, e.hintY, 0, 0};
  switch (e.hintDirection) {
    case GameEngine::HINT_DRECTION_LEFT:
      --m.ty;
      break;
    case GameEngine::HINT_DRECTION_RIGHT:
      ++m.ty;
      break;
    case GameEngine::HINT_DRECTION_UP:
      ++m.tx;
      break;
    case GameEngine::HINT_DRECTION_DOWN:
      --m.tx;
      break;
    default:
      return false;
  }
  // The target may be an empty cell, so it only has to lie on the board.
  return e.OnBoard(m.tx, m.ty);
}

platform::Vec2 ScreenOf(const GameCube& c) {
  const platform::Vec3 w = c.gameObject()->WorldPosition();
  const platform::Vec2 s = platform::Input::WorldToScreen({w.x, w.y});
  return {s.x, static_cast<float>(platform::Input::ScreenHeight()) - s.y};
}

}  // namespace

bool StagePlayer::Step() {
  runner_.Run(1);
  GameEngine* e = GameEngine::GetInstance();
  if (e == nullptr) return false;
  const std::int64_t now = runner_.engine().frameCount();
  if (now < waitUntil_ || !Ready(*e)) return false;
  // An accepted swap has changed the board, so moves refused before it may work now.
  if (e->acceptedSwaps != swapsSeen_) {
    swapsSeen_ = e->acceptedSwaps;
    refused_.clear();
  }
  std::vector<Move> moves = Moves(*e);
  moves.erase(std::remove_if(moves.begin(), moves.end(),
                             [&](const Move& m) {
                               return refused_.count({m.x, m.y, m.tx, m.ty}) > 0;
                             }),
              moves.end());
  Move m{};
  // A tutorial step: the player takes the move its pointer shows.
  const GameHint* hint = GameHint::GetInstance();
  const MessageWindow* windows = MessageWindow::GetInstance();
  // The points are the row and column of the start, then of the target, so four are needed. This
  // branch does not look at refused_, so the shown move is sent again if it was not taken.
  if (windows != nullptr && windows->IsTrainingWindowOn() && hint != nullptr && hint->Showing() &&
      hint->Points().size() >= 4 && e->CubeAt(hint->Points()[0], hint->Points()[1]) != nullptr) {
    const std::vector<int>& p = hint->Points();
    m = {p[0], p[1], p[2], p[3], 0, 0};
  } else if (!moves.empty()) {
    // Cells not yet gold decide, and the number of pieces only breaks ties: 3 and 3 beats 2 and 5.
    m = *std::max_element(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
      return std::tie(a.gold, a.pieces) < std::tie(b.gold, b.pieces);
    });
  } else if (!HintMove(*e, m) || refused_.count({m.x, m.y, m.tx, m.ty}) > 0) {
    return false;  // a dead board is reshuffled by the game
  }
  // Barred before the outcome is known; if the swap is accepted, the changed count clears the set.
  refused_.insert({m.x, m.y, m.tx, m.ty});
  const platform::Vec2 from = ScreenOf(*e->CubeAt(m.x, m.y));
  // Drags 40 units towards the target. A higher row lowers y, since pointer positions count from
  // the top.
  const platform::Vec2 to{from.x + 40.0f * static_cast<float>(m.ty - m.y),
                          from.y - 40.0f * static_cast<float>(m.tx - m.x)};
  runner_.PointerDown(now, from);
  runner_.PointerMove(now + 1, {(from.x + to.x) / 2, (from.y + to.y) / 2});
  runner_.PointerUp(now + 2, to);
  // The release falls on now + 2, so the next drag waits until after it.
  waitUntil_ = now + 4;
  return true;
}

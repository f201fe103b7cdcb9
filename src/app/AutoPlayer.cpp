#include "app/AutoPlayer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <istream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "app/BotBoard.h"
#include "app/Game.h"
#include "app/StageScene.h"
#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Clock.h"
#include "platform/services/Random.h"
#include "platform/services/SettingsStore.h"
#include "player/UserManager.h"
#include "stages/StageData.h"
#include "stages/StageManager.h"
#include "ui/game/GameBottomViewBanner.h"
#include "ui/game/GameHint.h"
#include "ui/game/GameView.h"
#include "ui/windows/MessageWindow.h"

namespace {

struct Move {
  int x, y, tx, ty;
  int gain;
  bool drop = false;
  // A slide that gilds nothing itself: it sets a line up or opens a board
  // that no swap plays. Each is made once between two swaps, so two of them
  // never undo each other for ever.
  bool setup = false;
  bool operator<(const Move& o) const {
    return std::tie(x, y, tx, ty) < std::tie(o.x, o.y, o.tx, o.ty);
  }
};

bool InMud(const GameCube& c) {
  return c._trapped && c._trappedType == GameCube::TRAPPED_TYPE_IN_MUD;
}

bool Swappable(const GameCube& c) {
  return !(c.IsEnemyCube() || c.IsBugCube() || c.IsPigCube() || c.IsFlowerCube() || c.IsChained() ||
           c.IsSpreadIce() || InMud(c) || c._moving || c._pendingDestroy || c.IsFalling() ||
           c._covered);
}

bool Lineable(int t) { return (t >= 1 && t <= 6) || (t >= 31 && t <= 33); }

// What the stage asks for, read once per choice of move.
struct Aims {
  int mode = 0;
  bool gold = false;  // a gather slot of golden cells
  bool pigs = false;
};

Aims AimsOf(const StageManager& s) {
  Aims a;
  a.mode = s.StageMode();
  for (int k = 1; k <= 3; ++k)
    if (s.GetGatherType(k) == StageData::BACKGROUND_GOLDEN && s.GetGatherEnabled(k)) a.gold = true;
  a.pigs = a.mode == StageManager::STAGE_MODE_PIG || s.IsGatherPig();
  return a;
}

// What clearing a cell is worth towards the stage's targets: the piece, the
// cell turning golden, a grade of mud, and what the piece carries. A trapped
// fruit in the line draws a credit from every piece of the line.
// `c`: the piece standing in the cell (CubeAt), if any.
int CellGainOf(const StageManager& s, const Aims& aims, int x, int y, const GameCube* c,
               int lineCells) {
  int gain = 1;
  const int code = s.GetBackgroundBlockType(x, y);
  if (aims.gold && code != StageData::BACKGROUND_GOLD && code != StageData::BACKGROUND_GOLDEN)
    gain += 8;
  if (code == StageData::BACKGROUND_MUD ||
      (code >= StageData::BACKGROUND_MUD_1 && code <= StageData::BACKGROUND_MUD_3))
    gain += aims.mode == StageManager::STAGE_MODE_MUD_CLEAR ? 10 : 3;
  if (c != nullptr) {
    if (c->IsChained()) gain += 3;
    // Ice spreads after every move that breaks none: a careful player
    // breaks it while it is still small.
    if (c->IsSpreadIce()) gain += 10;
    if (c->_type >= 31 && c->_type <= 33) gain += 2;
    if (c->_trapped) gain += 15 * lineCells;
  }
  return gain;
}

int CellGain(const GameEngine& e, const StageManager& s, const Aims& aims, int x, int y,
             int lineCells) {
  return CellGainOf(s, aims, x, y, e.CubeAt(x, y), lineCells);
}

// A neighbour that a line next to it wears down: mushrooms and the type-2
// wall.
bool HitByNeighbour(int code) {
  return code == StageData::BACKGROUND_MUSHROOM || code == StageData::BACKGROUND_WALL_TYPE2 ||
         code == StageData::BACKGROUND_MUSHROOM_1 || code == StageData::BACKGROUND_MUSHROOM_2 ||
         (code >= StageData::BACKGROUND_MUSHROOM_MUD &&
          code <= StageData::BACKGROUND_MUSHROOM_2_MUD_3 &&
          code != StageData::BACKGROUND_MUSHROOM_MUD_3 &&
          code != StageData::BACKGROUND_MUSHROOM_1_MUD_3);
}

// What a line next to the cell does to what stands there: a grade off a
// mushroom or an enemy, a bug killed, a pig caught, ice broken, a flower or
// a mine grown.
int NeighbourGain(const GameEngine& e, const StageManager& s, const Aims& aims, int x, int y) {
  if (HitByNeighbour(s.GetBackgroundBlockType(x, y)))
    return aims.mode == StageManager::STAGE_MODE_MUSHROOM ? 14 : 3;
  if (e.cubesTypeReflection.Get(x, y) <= 0) return 0;
  const GameCube* c = e.cubesScriptReflection.At(x, y).get();
  if (c == nullptr) return 0;
  if (c->IsEnemyCube())
    return aims.mode == StageManager::STAGE_MODE_ENEMY ? (c->_type == 15 ? 24 : 16) : 2;
  if (c->IsBugCube()) return 10;
  if (c->IsPigCube()) return aims.pigs ? 25 : 0;
  if (c->IsSpreadIce()) return 10;
  if (c->_type >= 46 && c->_type <= 48)
    return aims.mode == StageManager::STAGE_MODE_FLOWER ? (c->_type == 48 ? 24 : 14) : 2;
  if (c->_type >= 80 && c->_type <= 82) return 1;
  return 0;
}

// What a choice of move reads of the still board once, not per candidate
// swap: the kinds (edited while a swap or a slide is tried), which pieces
// may make a line whatever their kind (IsCubeOfType but for the kind), what
// clearing or hitting each cell is worth, and per cell what the swaps ask of
// its piece. Kept in reused buffers: the bot chooses once a move.
struct Weights {
  int rows = 0, cols = 0;
  int bottom = 0, top = 0;  // the live window's rows, both included
  Aims aims;
  std::vector<int> kind;                // the board's kinds, per cell x * cols + y
  std::vector<std::uint8_t> standing;   // the piece may make a line
  std::vector<int> cellGain;            // CellGain but for a trapped fruit's credits
  std::vector<std::uint8_t> trapped;    // a trapped fruit: 15 per cell of its line
  std::vector<int> hitGain;             // NeighbourGain
  std::vector<GameCube*> piece;         // the piece the mirror holds, on a still board
  std::vector<std::uint8_t> swappable;  // Swappable, off a chain cell
  std::vector<std::int8_t> refilled;    // Refilled, -1 until asked
  // Marks of the cells in a line and of those beside it, by stamp.
  std::vector<std::uint32_t> mark;
  std::uint32_t stamp = 0;

  std::size_t At(int x, int y) const { return static_cast<std::size_t>(x * cols + y); }
  bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < rows && y < cols; }
};

bool Refilled(const GameEngine& e, int x, int y);

bool RefilledOnce(const GameEngine& e, Weights& w, int x, int y) {
  std::int8_t& r = w.refilled[w.At(x, y)];
  if (r < 0) r = Refilled(e, x, y) ? 1 : 0;
  return r != 0;
}

// Reads the still board into `w`.
void ReadWeights(const GameEngine& e, Weights& w) {
  const StageManager& s = *StageManager::GetInstance();
  w.rows = std::max(e.row, 0);
  w.cols = std::max(e.colum, 0);
  w.bottom = e._currentWindowStartRow;
  w.top = w.bottom + GameEngine::CURRENT_WINDOW_HEIGHT - 1;
  w.aims = AimsOf(s);
  const std::size_t n = static_cast<std::size_t>(w.rows * w.cols);
  w.kind.resize(n);
  w.standing.resize(n);
  w.cellGain.resize(n);
  w.trapped.resize(n);
  w.hitGain.resize(n);
  w.piece.resize(n);
  w.swappable.resize(n);
  w.refilled.assign(n, -1);
  if (w.mark.size() != n) {
    w.mark.assign(n, 0);
    w.stamp = 0;
  }
  for (int x = 0; x < w.rows; ++x)
    for (int y = 0; y < w.cols; ++y) {
      const std::size_t i = w.At(x, y);
      const int t = e._data.Get(x, y);
      w.kind[i] = t;
      w.standing[i] = e.IsCubeOfType(x, y, t);
      const GameCube* c = e.CubeAt(x, y);
      w.trapped[i] = c != nullptr && c->_trapped;
      // CellGain with a line of no cells: the trapped fruit's part is added
      // by the line that takes it.
      w.cellGain[i] = CellGainOf(s, w.aims, x, y, c, 0);
      w.hitGain[i] = NeighbourGain(e, s, w.aims, x, y);
      GameCube* p = e._cubeData.At(x, y) ? e.cubesScriptReflection.At(x, y).get() : nullptr;
      w.piece[i] = p;
      w.swappable[i] = p != nullptr && Swappable(*p) && !s.BackgroundBlockChain(x, y) &&
                       !s.BackgroundBlockDChain(x, y);
    }
}

// CellGain of a cell in a line of `lineCells` cells.
int CellGainIn(const Weights& w, std::size_t i, int lineCells) {
  return w.cellGain[i] + (w.trapped[i] ? 15 * lineCells : 0);
}

// What the lines that a piece of type t at (x, y) would complete give:
// their cells and the obstacles beside them, on the kinds of `w`.
int LineGain(Weights& w, int x, int y, int t) {
  if (!Lineable(t)) return 0;
  int x0 = x, x1 = x, y0 = y, y1 = y;
  auto of = [&](int cx, int cy) {
    if (!w.OnBoard(cx, cy)) return false;
    const std::size_t i = w.At(cx, cy);
    return w.kind[i] == t && w.standing[i] != 0;
  };
  while (x0 - 1 >= w.bottom && of(x0 - 1, y)) --x0;
  while (x1 + 1 <= w.top && of(x1 + 1, y)) ++x1;
  while (y0 - 1 >= 0 && of(x, y0 - 1)) --y0;
  while (y1 + 1 < w.cols && of(x, y1 + 1)) ++y1;
  const bool down = x1 - x0 + 1 >= 3, across = y1 - y0 + 1 >= 3;
  if (!down && !across) return 0;
  // (x, y) is in the line once. The gains are sums: the order of the cells
  // does not matter.
  const int n = (down ? x1 - x0 + 1 : 0) + (across ? y1 - y0 + 1 : 0) - (down && across ? 1 : 0);
  // Stamps for this line's cells and for the cells beside it; a wrapped
  // counter starts the marks afresh.
  if (w.stamp >= UINT32_MAX - 2) {
    std::fill(w.mark.begin(), w.mark.end(), 0);
    w.stamp = 0;
  }
  const std::uint32_t inLine = ++w.stamp, beside = ++w.stamp;
  int gain = 0;
  auto take = [&](int cx, int cy) {
    const std::size_t i = w.At(cx, cy);
    w.mark[i] = inLine;
    gain += CellGainIn(w, i, n);
  };
  if (down)
    for (int i = x0; i <= x1; ++i) take(i, y);
  if (across)
    for (int j = y0; j <= y1; ++j)
      if (j != y || !down) take(x, j);
  static constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  auto hitAround = [&](int cx, int cy) {
    for (const auto& d : kSides) {
      const int nx = cx + d[0], ny = cy + d[1];
      if (!w.OnBoard(nx, ny)) continue;
      std::uint32_t& m = w.mark[w.At(nx, ny)];
      if (m == inLine || m == beside) continue;
      m = beside;
      gain += w.hitGain[w.At(nx, ny)];
    }
  };
  if (down)
    for (int i = x0; i <= x1; ++i) hitAround(i, y);
  if (across)
    for (int j = y0; j <= y1; ++j)
      if (j != y || !down) hitAround(x, j);
  return gain;
}

// A dropped piece leaves its cell without gilding it; the cell must be one
// that the column above refills, or it stays an empty cell that never turns
// golden.
bool Refilled(const GameEngine& e, int x, int y) {
  const StageManager& s = *StageManager::GetInstance();
  if (s.BackgroundBlockGold(x, y)) return true;
  for (int i = x + 1; i < e.row; ++i) {
    if (s.BackgroundBlockWall(i, y) || s.BackgroundBlockChain(i, y) ||
        s.BackgroundBlockDChain(i, y))
      return false;
    if (const GameCube* c = e.CubeAt(i, y); c != nullptr && GameEngine::IsImmovableCube(*c))
      return false;
  }
  return true;
}

// A drag that drops the piece into its neighbour: a key into a lock, a
// jewel into an open black hole or into a case that still wants jewels.
// The board has the last word on what a receiver takes; this is the bot's
// guess, worth more than most lines since these are the stage's targets.
// A case's jewel and a lock's key are worth more than a line of golden
// cells: the gold waits, a jewel of the case's kind beside it seldom does.
int DropGain(const GameCube& dragged, const GameCube& target) {
  if (target.LockHasRoom() && dragged.IsKey()) return 50;
  const int t = dragged._type;
  if (target.BlackHoleHasRoom() && ((t >= 1 && t <= 6) || t == 31 || t == 32)) return 20;
  // A case takes the jewels of its own colour only.
  if (target.CaseHasRoom() && GameCube::CaseTypeForKind(t) != 0 &&
      GameCube::CaseTypeForKind(t) == target._type)
    return 50;
  return 0;
}

// A free cell that a piece falls through.
bool FreeCell(const GameEngine& e, int x, int y) {
  const StageManager& s = *StageManager::GetInstance();
  return e.OnBoard(x, y) && x >= e._currentWindowStartRow && e._data.Get(x, y) == 0 &&
         !e._cubeData.At(x, y) && e.cubesTypeReflection.Get(x, y) <= 0 &&
         !s.BackgroundBlockWall(x, y) && !s.BackgroundBlockChain(x, y) &&
         !s.BackgroundBlockDChain(x, y) && !s.BackgroundBlockTrappedInMudFruit(x, y);
}

bool Ungilded(const StageManager& s, int x, int y);

// A drag into an empty cell costs no move: the piece drops down the free
// cells below and stands where nothing else would come, a hole under a
// blocker. Worth it when it lands on a cell still to be gilded, where a
// line can then take it, and its own cell is gilded already or refilled;
// worth the line's gain when it completes a line where it stops, which is
// how the holes that no column refills are cleared for free. A piece moved
// up into an empty cell falls back into its own cell unless it completes a
// line there. `setup` is set for a slide worth only what it prepares.
int SlideGain(GameEngine& e, Weights& w, int x, int y, int tx, int ty, bool* setup = nullptr) {
  const StageManager& s = *StageManager::GetInstance();
  if (!FreeCell(e, tx, ty)) return 0;
  const int t = e._data.Get(x, y);
  const bool leaves = s.BackgroundBlockGold(x, y) || (tx != x + 1 && RefilledOnce(e, w, x, y));
  // The piece's own cell is empty once it leaves.
  e._data.Set(x, y, 0);
  w.kind[w.At(x, y)] = 0;
  int line = LineGain(w, tx, ty, t);
  int land = tx;
  if (line == 0) {
    while ((FreeCell(e, land - 1, ty) || (land - 1 == x && ty == y)) &&
           land - 1 >= e._currentWindowStartRow)
      --land;
    if (land != x || ty != y) line = LineGain(w, land, ty, t);
  }
  e._data.Set(x, y, t);
  w.kind[w.At(x, y)] = t;
  if (land == x && ty == y) return 0;  // back where it stood
  // A cell left empty where nothing falls stays ungilded: the line must
  // pay for it, what a gilded cell is worth.
  if (line > 0) return leaves ? line : std::max(0, line - 9);
  if (!leaves) return 0;
  const int code = s.GetBackgroundBlockType(land, ty);
  const bool wanted = code != StageData::BACKGROUND_GOLD && !(code >= 71 && code <= 82);
  if (wanted) return 6;
  // Beside a piece of its kind on a cell still to be gilded, where the
  // columns bring nothing: the next piece of that kind slid in beside them
  // completes the line.
  if (setup != nullptr) {
    for (const auto& [nx, ny] :
         {std::pair{land - 1, ty}, std::pair{land, ty - 1}, std::pair{land, ty + 1}}) {
      if (!e.OnBoard(nx, ny) || nx < e._currentWindowStartRow || (nx == x && ny == y) ||
          !e.IsCubeOfType(nx, ny, t) || !Ungilded(s, nx, ny) || RefilledOnce(e, w, nx, ny))
        continue;
      *setup = true;
      return 5;
    }
    // Else it still fills a hole and lets its own column fall, which brings
    // new pieces: on a board where no swap makes a line, that is how a
    // player who will not pay for a reshuffle opens it.
    if (tx != x + 1 && RefilledOnce(e, w, x, y)) {
      *setup = true;
      return 1;
    }
  }
  return 0;
}

// The swaps and slides a drag may make that gain something at once, each
// with its gain: the rest would be dropped before they are weighed further.
// A swap's gain is the same whichever of its two pieces is dragged: it is
// weighed once a pair.
std::vector<Move> LegalMoves(GameEngine& e, Weights& w) {
  std::vector<Move> moves;
  moves.reserve(static_cast<std::size_t>(4 * w.rows * w.cols));
  const int bottom = std::max(e._currentWindowStartRow, 0);
  const int top = std::min(e._currentWindowStartRow + GameEngine::CURRENT_WINDOW_HEIGHT, e.row);
  static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  // Per cell, the swap with the cell above (0) and the one to the right
  // (1); -1 until weighed.
  thread_local std::vector<int> pairGain;
  pairGain.assign(static_cast<std::size_t>(w.rows * w.cols * 2), -1);
  for (int x = bottom; x < top; ++x) {
    for (int y = 0; y < e.colum; ++y) {
      const std::size_t ia = w.At(x, y);
      GameCube* a = w.piece[ia];
      const int ta = w.kind[ia];
      if (!w.swappable[ia] || ta <= 0) continue;
      for (const auto& d : kSteps) {
        const int tx = x + d[0], ty = y + d[1];
        if (tx < bottom || tx >= top || ty < 0 || ty >= e.colum) continue;
        const std::size_t ib = w.At(tx, ty);
        GameCube* b = w.piece[ib];
        if (b == nullptr && !a->_trapped) {
          bool setup = false;
          if (const int slide = SlideGain(e, w, x, y, tx, ty, &setup); slide > 0)
            moves.push_back({x, y, tx, ty, slide, true, setup});
          continue;
        }
        const int tb = w.kind[ib];
        if (tb <= 0) continue;
        // Refilled asks nothing of a drop that gains nothing.
        if (const int drop = a->_trapped ? 0 : DropGain(*a, *b);
            drop > 0 && RefilledOnce(e, w, x, y)) {
          moves.push_back({x, y, tx, ty, drop, true});
          continue;
        }
        if (!w.swappable[ib]) continue;
        const std::size_t low = std::min(ia, ib);
        int& gain = pairGain[low * 2 + (d[1] != 0 ? 1 : 0)];
        if (gain < 0) {
          w.kind[ia] = tb;
          w.kind[ib] = ta;
          gain = LineGain(w, x, y, tb) + LineGain(w, tx, ty, ta);
          w.kind[ia] = ta;
          w.kind[ib] = tb;
        }
        if (gain > 0) moves.push_back({x, y, tx, ty, gain});
      }
    }
  }
  return moves;
}

// ---- looking a cascade ahead ----

// The still board as the bot's model sees it, made on `b`.
void Snapshot(const GameEngine& e, const Weights& w, BotBoard& b) {
  const StageManager& s = *StageManager::GetInstance();
  b.Reset(e.row, e.colum, e._currentWindowStartRow, GameEngine::CURRENT_WINDOW_HEIGHT);
  for (int x = 0; x < e.row; ++x)
    for (int y = 0; y < e.colum; ++y) {
      BotBoard::Cell& c = b.At(x, y);
      const std::size_t i = w.At(x, y);
      const GameCube* piece = w.piece[i];
      const int t = w.kind[i];
      const bool chain = s.BackgroundBlockChain(x, y) || s.BackgroundBlockDChain(x, y);
      c.type = piece != nullptr && Lineable(t) && w.standing[i] != 0 ? t : -1;
      const bool stops = s.BackgroundBlockWall(x, y) || chain || s.BackgroundBlockTChain(x, y) ||
                         s.BackgroundBlockTrappedInMudFruit(x, y) || e.IsCubeBug(x, y);
      c.falls =
          piece != nullptr && !GameEngine::IsImmovableCube(*piece) && !InMud(*piece) && !stops;
      c.blocker = stops || (piece != nullptr && !c.falls);
      c.swappable = w.swappable[i] != 0 && t > 0;
      c.clearGain = CellGainIn(w, i, 3);
      c.targetGain = c.clearGain - 1;
      c.hitGain = w.hitGain[i];
    }
  // The last few cells a stage wants are often at the foot of a column,
  // where lines rarely form: clearing pieces above them, in their column or
  // beside it, brings new pieces down to them.
  std::vector<std::pair<int, int>> wanted;
  for (int x = 0; x < b.rows(); ++x)
    for (int y = 0; y < b.cols(); ++y)
      if (b.At(x, y).targetGain > 0) wanted.push_back({x, y});
  // Receivers with room want pieces beside them, and keys want to fall to
  // the locks at the feet of the columns: clearing the pieces there (and
  // under a key) brings new ones.
  for (int x = 0; x < b.rows(); ++x)
    for (int y = 0; y < b.cols(); ++y) {
      const GameCube* piece =
          e._cubeData.At(x, y) ? e.cubesScriptReflection.At(x, y).get() : nullptr;
      if (piece == nullptr) continue;
      if (piece->CaseHasRoom() || piece->BlackHoleHasRoom() || piece->LockHasRoom()) {
        for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}})
          if (nx < b.rows() && ny >= 0 && ny < b.cols()) b.At(nx, ny).clearGain += 3;
      }
      if (piece->IsKey())
        for (int k = x - 1; k >= 0 && !b.At(k, y).blocker; --k) b.At(k, y).clearGain += 2;
    }
  if (!wanted.empty() && wanted.size() <= 12)
    for (int x = 0; x < b.rows(); ++x)
      for (int y = 0; y < b.cols(); ++y) {
        int stir = 0;
        for (const auto& [wx, wy] : wanted)
          if (wx < x && std::abs(wy - y) <= 1) stir += wy == y ? 2 : 1;
        b.At(x, y).clearGain += std::min(stir, 4);
      }
  b.FindSettledColumns();
}

// Scores each swap by what it and the cascade after it clear. When no swap
// reaches a target at once, a swap is also worth what it sets up for the
// next one: the last golden cell of a stage often needs two moves.
// A swap plays out the same whichever of its pieces is dragged: each pair
// is played once and its two moves share the outcome.
void LookAhead(const GameEngine& e, const Weights& w, std::vector<Move>& moves) {
  // Both boards are kept from one choice to the next: a new one clears
  // cells far past those in use.
  thread_local BotBoard board(0, 0, 0, 0);
  Snapshot(e, w, board);
  // One board to play each swap out on, set back before each: a copy of the
  // board for every candidate costs more than the swaps themselves. A swap
  // that makes no line leaves it as it was.
  thread_local BotBoard after(0, 0, 0, 0);
  after.Assign(board);
  bool changed = false;
  // A still board seldom has a line the model sees; when it has none, the
  // swaps' first lines are looked for at the swapped cells alone.
  const bool still = !board.HasLines();
  struct Played {
    bool done = false;
    BotBoard::Result r;
    int next = -1;  // the best next swap's first target gain, -1 until asked
  };
  thread_local std::vector<Played> played;
  played.assign(static_cast<std::size_t>(w.rows * w.cols * 2), Played{});
  auto pairOf = [&](const Move& m) -> Played& {
    const std::size_t ia = w.At(m.x, m.y), ib = w.At(m.tx, m.ty);
    return played[std::min(ia, ib) * 2 + (m.ty != m.y ? 1 : 0)];
  };
  auto playOut = [&](const Move& m) {
    if (changed) after.Assign(board);
    const BotBoard::Result r = after.Swap(m.x, m.y, m.tx, m.ty, 2, still);
    changed = r.gain != 0;
    return r;
  };
  int bestTarget = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    Move& m = moves[i];
    if (m.drop) continue;
    Played& p = pairOf(m);
    if (!p.done) {
      p.r = playOut(m);
      p.done = true;
    }
    const BotBoard::Result& r = p.r;
    if (r.gain == 0) continue;  // the model sees no line; the board may
    m.gain = r.gain;
    bestTarget = std::max(bestTarget, r.targetGain);
  }
  if (bestTarget > 0) return;
  // The set-up is weighed for the likeliest moves only: the few that clear
  // the most now.
  constexpr std::size_t kSetUps = 10;
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < moves.size(); ++i)
    if (!moves[i].drop) order.push_back(i);
  const std::size_t n = std::min(kSetUps, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                    [&](std::size_t a, std::size_t b) {
                      return moves[a].gain != moves[b].gain ? moves[a].gain > moves[b].gain : a < b;
                    });
  // The few are played out again: the same swap on the same board ends the same.
  for (std::size_t k = 0; k < n; ++k) {
    Move& m = moves[order[k]];
    Played& p = pairOf(m);
    if (p.next < 0) {
      playOut(m);
      p.next = after.BestFirstTargetGain();
    }
    m.gain += p.next;
  }
}

// The game's own hint (a swap or a slide into an empty cell), when it names
// a piece that can move.
bool HintMove(const GameEngine& e, Move& m) {
  if (!e.OnBoard(e.hintX, e.hintY)) return false;
  const GameCube* c = e.CubeAt(e.hintX, e.hintY);
  if (c == nullptr || !Swappable(*c)) return false;
  m = {e.hintX, e.hintY, e.hintX, e.hintY, 0};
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
  return e.OnBoard(m.tx, m.ty);
}

std::uint64_t CellsHash(const GameEngine& e) {
  std::uint64_t h = 1469598103934665603ull;
  for (int x = 0; x < e.row; ++x)
    for (int y = 0; y < e.colum; ++y) {
      h ^= static_cast<std::uint64_t>(e._data.Get(x, y) + 16);
      h *= 1099511628211ull;
    }
  return h;
}

// The board takes a drag now. The bot also lets the obstacles act between
// its moves (bugs, ice, pigs, wandering fruits), as a player who does not
// swap within half a second of the board coming to rest.
bool Ready(const GameEngine& e) {
  return e.gameInitFinished && e.GameTimePlaying() && !e.IsGamePause() && !e._switching &&
         !e._pendingCheckFruitsMoveFlag && !e.IsViewWindowMoving() && !e._gameReinitFlaging &&
         !e.GamePendingEnd() && !e._gamePendingV && !e.DestroyingCubes() && !e._splashTime &&
         !e.HaveMovingCubes();
}

// ---- the line-connect mode ----

// A piece that a drawn line may pass through.
bool Connectable(const GameEngine& e, int x, int y, int t) {
  if (!e.OnBoard(x, y) || e._data.Get(x, y) != t || !e._cubeData.At(x, y)) return false;
  const GameCube* c = e.cubesScriptReflection.At(x, y).get();
  return c != nullptr && c->gameObject() == e._cubeData.At(x, y).get() && Swappable(*c) &&
         !c->IsChainLock() && !c->_blackHole && !c->IsKey() && !c->_selected;
}

using Path = std::vector<std::pair<int, int>>;

// Depth-first search for a long path through one kind, bounded so that a
// large field of one kind costs no more than a few thousand steps.
void LongestFrom(const GameEngine& e, int t, int bottom, int top, Path& path,
                 std::vector<char>& used, Path& best, int& budget) {
  if (path.size() > best.size()) best = path;
  if (--budget <= 0 || path.size() >= 20) return;
  static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1},
                                       {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  const auto [x, y] = path.back();
  for (const auto& d : kSteps) {
    const int nx = x + d[0], ny = y + d[1];
    if (nx < bottom || nx >= top || ny < 0 || ny >= e.colum) continue;
    char& mark = used[static_cast<std::size_t>(nx * e.colum + ny)];
    if (mark || !Connectable(e, nx, ny, t)) continue;
    mark = 1;
    path.push_back({nx, ny});
    LongestFrom(e, t, bottom, top, path, used, best, budget);
    path.pop_back();
    mark = 0;
  }
}

// What the line's destruction is worth towards the stage's targets.
int PathGain(const GameEngine& e, const Path& path) {
  if (path.size() < 3) return 0;
  const StageManager& s = *StageManager::GetInstance();
  const Aims aims = AimsOf(s);
  const int n = static_cast<int>(path.size());
  std::set<std::pair<int, int>> cells(path.begin(), path.end()), hit;
  int gain = 0;
  static constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  for (const auto& [cx, cy] : path) {
    gain += CellGain(e, s, aims, cx, cy, n);
    for (const auto& d : kSides) {
      const int nx = cx + d[0], ny = cy + d[1];
      if (e.OnBoard(nx, ny) && !cells.count({nx, ny})) hit.insert({nx, ny});
    }
  }
  for (const auto& [hx, hy] : hit) gain += NeighbourGain(e, s, aims, hx, hy);
  return gain;
}

std::vector<Path> LegalLines(const GameEngine& e) {
  std::vector<Path> lines;
  const int bottom = std::max(e._currentWindowStartRow, 0);
  const int top = std::min(e._currentWindowStartRow + GameEngine::CURRENT_WINDOW_HEIGHT, e.row);
  std::vector<char> used(static_cast<std::size_t>(e.row * e.colum), 0);
  for (int x = bottom; x < top; ++x)
    for (int y = 0; y < e.colum; ++y) {
      const int t = e._data.Get(x, y);
      if (!((t >= 1 && t <= 7) || (t >= 31 && t <= 33)) || !Connectable(e, x, y, t)) continue;
      Path path{{x, y}}, best;
      used[static_cast<std::size_t>(x * e.colum + y)] = 1;
      int budget = 4000;
      LongestFrom(e, t, bottom, top, path, used, best, budget);
      used[static_cast<std::size_t>(x * e.colum + y)] = 0;
      if (best.size() >= 3) lines.push_back(best);
    }
  return lines;
}

platform::Vec2 ScreenOf(const GameCube& c) {
  const platform::Vec3 w = c.gameObject()->WorldPosition();
  const platform::Vec2 s = platform::Input::WorldToScreen({w.x, w.y});
  return {s.x, static_cast<float>(platform::Input::ScreenHeight()) - s.y};
}

platform::Vec2 ScreenOfObject(const platform::GameObject& o) {
  const platform::Vec3 w = o.WorldPosition();
  const platform::Vec2 s = platform::Input::WorldToScreen({w.x, w.y});
  return {s.x, static_cast<float>(platform::Input::ScreenHeight()) - s.y};
}

void Send(platform::HeadlessRunner& runner, const AutoPlayer::PointerEvent& ev) {
  const platform::Vec2 p{ev.x, ev.y};
  if (ev.kind == 'd')
    runner.PointerDown(ev.frame, p);
  else if (ev.kind == 'm')
    runner.PointerMove(ev.frame, p);
  else
    runner.PointerUp(ev.frame, p);
}

AutoPlayer::Outcome Finish(platform::Engine& engine, int stage, std::uint64_t seed) {
  AutoPlayer::Outcome out;
  out.stage = stage;
  out.seed = seed;
  GameEngine* board = StageScene::Engine(engine.scene());
  out.frames = engine.frameCount();
  if (board != nullptr) {
    out.won = board->VictoryPending() || board->_splashTime || board->_gameClear ||
              board->_timeBonus || StageManager::GetInstance()->CheckVictory();
    out.moves = board->movesSpent;
    out.secondsLeft =
        std::max(0, board->timeLimit - static_cast<int>(board->ElapsedMillis() / 1000));
    out.gridHash = AutoPlayer::GridHash(*board);
    const StageManager* stages = StageManager::GetInstance();
    for (int k = 1; k <= 3; ++k) {
      if (!stages->GetGatherEnabled(k)) continue;
      if (!out.targets.empty()) out.targets += ' ';
      out.targets += std::to_string(stages->GetGatherType(k)) + ' ' +
                     std::to_string(stages->GetGatherNum(k)) + '/' +
                     std::to_string(stages->GetGatherTarget(k));
    }
  }
  if (GameView* view = GameView::GetInstance()) out.score = view->Score();
  return out;
}

// A game of its own: singletons of an earlier game are dropped first.
// With a data folder its records are kept there; without, in memory only.
struct FreshGame {
  explicit FreshGame(std::uint64_t seed, const std::filesystem::path& dataDir = {})
      : start(clock.Now()), game(OptionsFor(seed, clock, dataDir)) {}
  static platform::Engine::Options OptionsFor(std::uint64_t seed, platform::FakeClock& clock,
                                              const std::filesystem::path& dataDir) {
    platform::Engine::Options options;
    options.seed = seed;
    options.clock = &clock;
    options.dataDir = dataDir;
    return options;
  }
  // One frame of game time, then the frame: nothing reads the wall clock.
  void Step(platform::HeadlessRunner& runner) {
    const std::int64_t f = engine->frameCount() + 1;
    clock.Set(start + std::chrono::microseconds(f * 1000000 / 60));
    runner.Run(1);
    if (f % 256 == 0) runner.ClearLog();
  }
  platform::FakeClock clock;
  platform::WallClock::time_point start;
  Game game;
  platform::Engine* engine = &game.engine();
};

// The bot stops at the win; the player's data wants the rest of it as the
// game screen plays it: the victory sequence, the clearing run that pays
// the time left as coins, and the records of both. Then the last save.
void KeepRecords(FreshGame& game, platform::HeadlessRunner& runner, AutoPlayer::Outcome& out) {
  // Far longer than any clearing run: a board that never ends its stage
  // must not hold the program.
  constexpr int kClearingFrames = 60 * 60 * 10;
  for (int i = 0; out.won && i < kClearingFrames; ++i) {
    GameEngine* board = StageScene::Engine(game.engine->scene());
    if (board == nullptr || !board->GameTimePlaying()) break;
    game.Step(runner);
  }
  platform::SettingsStore& store = game.engine->settings();
  out.kept = store.Save() && store.OnDisk();
}

int ParseFailure(const std::string& what) {
  std::cerr << "brimvale: " << what << "\n";
  return 1;
}

template <class T>
bool ParseWhole(std::string_view text, T min, T max, T& out) {
  if (text.empty() || text[0] == '+' || (text[0] == '-' && min >= 0)) return false;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return false;
  out = value;
  return true;
}

// Pointer positions are screen pixels; anything past this is no position.
constexpr float kMaxPosition = 100000.0f;

bool ParsePosition(std::string_view text, float& out) {
  if (text.empty() || text[0] == '+') return false;
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      std::fabs(value) > kMaxPosition)
    return false;
  out = value;
  return true;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) fields.push_back(line.substr(i, j - i));
    i = j;
  }
  return fields;
}

// One line of at most AutoPlayer::kMaxRecordLine bytes (a CR before the
// newline dropped); false at the end of the input. A longer line sets
// tooLong and is not read further.
bool ReadLine(std::streambuf& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  bool any = false;
  for (int c; (c = in.sbumpc()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') break;
    if (line.size() >= AutoPlayer::kMaxRecordLine) {
      tooLong = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

}  // namespace

namespace {

// The bot's use of the props bar: with the end of a stage near and its
// target not met, a bomb (or, short of coins for it, the hammer) on the
// fullest square of the live window; on a timed stage, the time prop when
// the clock runs low. Each use is a click on the prop's button and, for
// the bomb and the hammer, a tap on the piece. Returns the events, none
// when no prop fits.
// A cell the stage still wants gilded.
bool WantsGold(const StageManager& s, int x, int y) {
  const int code = s.GetBackgroundBlockType(x, y);
  return code != StageData::BACKGROUND_GOLD && code != StageData::BACKGROUND_GOLDEN && code != 1 &&
         !StageManager::IsBlockWallCode(code) && !(code >= 55 && code <= 59) &&
         !(code >= 71 && code <= 82);
}

// The centre of a cell on screen, whether or not a piece stands there.
platform::Vec2 ScreenOfCell(const GameEngine& e, int x, int y) {
  const platform::Vec3 local = e.GetCubePosition(x, y);
  const platform::Vec3 w = e._gamePanel ? e._gamePanel->TransformPoint(local) : local;
  const platform::Vec2 s = platform::Input::WorldToScreen({w.x, w.y});
  return {s.x, static_cast<float>(platform::Input::ScreenHeight()) - s.y};
}

// Where a prop does most for the golden cells still wanted.
struct PropAim {
  enum Kind { kNone, kBomb, kHammer } kind = kNone;
  GameCube* piece = nullptr;  // the piece to tap, none for an empty cell
  int x = -1, y = -1;
};

// A piece that a blast or the hammer destroys outright, gilding its cell.
bool Breakable(const GameCube& c) {
  return !(c.IsSpreadIce() || c.IsChained() || c._blackHole || c._case || c.IsKey() ||
           c.IsEnemyCube() || c.IsBugCube() || c.IsPigCube() || c.IsFlowerCube() || c._trapped ||
           (c._type >= 80 && c._type <= 82));
}

bool Mud(int code) {
  return code == StageData::BACKGROUND_MUD ||
         (code >= StageData::BACKGROUND_MUD_1 && code <= StageData::BACKGROUND_MUD_3);
}

// A cell that counts for the golden target and is not golden yet. A case's
// cell turns golden when the case fills.
bool Ungilded(const StageManager& s, int x, int y) {
  const int code = s.GetBackgroundBlockType(x, y);
  return code != StageData::BACKGROUND_GOLD && code != 1 && !(code >= 55 && code <= 60) &&
         !(code >= 71 && code <= 82);
}

PropAim AimProp(GameEngine& board, bool bombAffordable, bool late, bool unfreeze,
                const std::set<std::pair<int, int>>& tried) {
  const StageManager& s = *StageManager::GetInstance();
  const int bottom = board.CurrentWindowStartRow();
  const int top = std::min(board.CurrentTopRow(), board.row);
  auto inWindow = [&](int x, int y) { return x >= bottom && x < top && board.OnBoard(x, y); };
  // What a strike on the cell does for the gold, in halves: 2 when the cell
  // turns golden, 1 when it frees a piece there for the lines to take.
  auto blastWorth = [&](int x, int y) {
    if (!inWindow(x, y)) return 0;
    const GameCube* c = board.CubeAt(x, y);
    // On a board that no swap plays, freeing iced pieces opens it again.
    if (unfreeze && c != nullptr && c->IsSpreadIce() && !Ungilded(s, x, y)) return 1;
    if (!Ungilded(s, x, y)) return 0;
    if (c == nullptr) return s.BackgroundBlockBlank(x, y) ? 2 : 0;
    if (Breakable(*c)) return Mud(s.GetBackgroundBlockType(x, y)) ? 1 : 2;
    return c->IsSpreadIce() || c->IsChained() ? 1 : 0;
  };
  PropAim best;
  if (bombAffordable) {
    int bestWorth = 0;
    for (int x = bottom; x < top; ++x)
      for (int y = 0; y < board.colum; ++y) {
        GameCube* c = board.CubeAt(x, y);
        if (c == nullptr || c->IsMoving() || c->Covered() || tried.count({x, y})) continue;
        int worth = 0;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) {
            worth += blastWorth(x + dx, y + dy);
            // A piece that the blast destroys wears down the mushrooms
            // beside it, which often no line reaches.
            const GameCube* d = inWindow(x + dx, y + dy) ? board.CubeAt(x + dx, y + dy) : nullptr;
            if (d == nullptr || !Breakable(*d)) continue;
            for (const auto& [mx, my] :
                 {std::pair{x + dx + 1, y + dy}, std::pair{x + dx - 1, y + dy},
                  std::pair{x + dx, y + dy + 1}, std::pair{x + dx, y + dy - 1}})
              if (inWindow(mx, my) && s.BackgroundBlockMushroomAll(mx, my)) ++worth;
          }
        if (worth > bestWorth) best = {PropAim::kBomb, c, x, y}, bestWorth = worth;
      }
    // Three cells a blast, or near it: dearer than the hammer only when it
    // does less than two strikes of the hammer would.
    if (bestWorth >= 5) return best;
    best = {};
  }
  // The hammer: on a cell that no line can gild first (an empty one), else
  // on a piece in a wanted cell.
  int bestWorth = 0;
  for (int x = bottom; x < top; ++x)
    for (int y = 0; y < board.colum; ++y) {
      // Walls and mushrooms take no aim.
      if (!Ungilded(s, x, y) || s.BackgroundBlockWall(x, y) || tried.count({x, y})) continue;
      GameCube* c = board.CubeAt(x, y);
      int worth = 0;
      if (c == nullptr) {
        // The cell itself takes the strike: mud loses a grade, all else
        // turns golden.
        worth = Mud(s.GetBackgroundBlockType(x, y)) ? 1 : 4;
      } else if (late && !c->IsMoving() && !c->Covered() && Breakable(*c)) {
        // A piece in a wanted cell: the lines may still take it, so only
        // when the clock runs short.
        worth = Mud(s.GetBackgroundBlockType(x, y)) ? 1 : 2;
      }
      if (worth > bestWorth) best = {PropAim::kHammer, c, x, y}, bestWorth = worth;
    }
  return best;
}

std::vector<AutoPlayer::PointerEvent> PropEvents(GameEngine& board, std::int64_t now,
                                                 int& lastPropMoves, std::int64_t stuckFrames,
                                                 bool stalled,
                                                 std::set<std::pair<int, int>>& tried) {
  std::vector<AutoPlayer::PointerEvent> out;
  GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance();
  StageManager* stages = StageManager::GetInstance();
  if (banner == nullptr || banner->ReservedCorns() > 0 || stages->CheckVictory()) return out;
  auto click = [&](const platform::Ref<platform::GameObject>& button, std::int64_t at) {
    if (!button) return false;
    const platform::Vec2 p = ScreenOfObject(*button);
    out.push_back({at, 'd', p.x, p.y});
    out.push_back({at + 1, 'u', p.x, p.y});
    return true;
  };
  const int coins = banner->AvailableCorns();
  if (board.TimeMode()) {
    const std::int64_t left = board.timeLimit - board.ElapsedMillis() / 1000;
    int missing = 0;
    for (int k = 1; k <= 3; ++k)
      if (stages->GetGatherType(k) == StageData::BACKGROUND_GOLDEN && stages->GetGatherEnabled(k))
        missing += std::max(0, stages->GetGatherTarget(k) - stages->GetGatherNum(k));
    // Coins for the time prop are kept back, unless a strike or two may
    // finish the stage.
    const int spare = coins - (missing <= 2 ? 0 : GameBottomViewBanner::PROP_COINS_4);
    bool gold = false;
    for (int k = 1; k <= 3; ++k)
      gold = gold ||
             (stages->GetGatherType(k) == StageData::BACKGROUND_GOLDEN &&
              stages->GetGatherEnabled(k) && stages->GetGatherNum(k) < stages->GetGatherTarget(k));
    // Golden cells that no line reaches any more (holes that nothing
    // refills, cells walled in by blockers): a bomb where a blast gilds
    // several, else the hammer on an empty one. With the clock nearly out
    // these come before time, which does not gild them; a cell once aimed at
    // is not aimed at again, since what a strike there could do, it did.
    const bool late = left < 60;
    constexpr std::int64_t kLateStuckFrames = 60 * 4;
    auto aimAt = [&](bool pieces, bool unfreeze) {
      if (!gold || spare < GameBottomViewBanner::PROP_COINS_1) return false;
      const PropAim aim =
          AimProp(board, spare >= GameBottomViewBanner::PROP_COINS_3, pieces, unfreeze, tried);
      if (aim.kind == PropAim::kNone) return false;
      if (!click(aim.kind == PropAim::kBomb ? banner->prop3Script : banner->prop1Script, now))
        return false;
      const platform::Vec2 p =
          aim.piece != nullptr ? ScreenOf(*aim.piece) : ScreenOfCell(board, aim.x, aim.y);
      out.push_back({now + 3, 'd', p.x, p.y});
      out.push_back({now + 4, 'u', p.x, p.y});
      if (aim.kind == PropAim::kHammer) {
        // Where the cell takes the press, the first aims the hammer and the
        // second strikes; a piece that takes it is struck at once, and the
        // second tap is a plain touch.
        out.push_back({now + 6, 'd', p.x, p.y});
        out.push_back({now + 7, 'u', p.x, p.y});
      }
      tried.insert({aim.x, aim.y});
      lastPropMoves = board.movesSpent;
      return true;
    };
    if (left < 20 && stuckFrames >= kLateStuckFrames && aimAt(false, false)) return out;
    if (left < 20 && coins >= GameBottomViewBanner::PROP_COINS_4) {
      click(banner->prop4Script, now);
      return out;
    }
    do {
      // The last few golden cells that lines have missed for a good while:
      // a bomb (or, short of coins for it, the hammer) where most of them are.
      constexpr std::int64_t kStuckFrames = 60 * 20;
      const bool bomb = spare >= GameBottomViewBanner::PROP_COINS_3;
      if (stuckFrames < kStuckFrames || lastPropMoves == board.movesSpent ||
          (!bomb && spare < GameBottomViewBanner::PROP_COINS_1))
        break;
      if (!gold) break;
      const int bottom = board.CurrentWindowStartRow();
      const int top = std::min(board.CurrentTopRow(), board.row);
      int wanted = 0;
      for (int x = bottom; x < top; ++x)
        for (int y = 0; y < board.colum; ++y) wanted += WantsGold(*stages, x, y) ? 1 : 0;
      if (wanted == 0 || wanted > 6) break;
      GameCube* best = nullptr;
      int bestCount = 0;
      const int reach = bomb ? 1 : 0;
      for (int x = bottom; x < top; ++x)
        for (int y = 0; y < board.colum; ++y) {
          GameCube* c = board.CubeAt(x, y);
          // The prop takes a plain piece.
          if (c == nullptr || c->IsMoving() || c->Covered() || !Swappable(*c) || c->_case ||
              c->_blackHole || c->IsKey())
            continue;
          int n = 0;
          for (int dx = -reach; dx <= reach; ++dx)
            for (int dy = -reach; dy <= reach; ++dy)
              if (x + dx >= bottom && x + dx < top && board.OnBoard(x + dx, y + dy) &&
                  WantsGold(*stages, x + dx, y + dy))
                ++n;
          if (n > bestCount) best = c, bestCount = n;
        }
      if (best == nullptr) break;
      if (!click(bomb ? banner->prop3Script : banner->prop1Script, now)) break;
      const platform::Vec2 p = ScreenOf(*best);
      out.push_back({now + 3, 'd', p.x, p.y});
      out.push_back({now + 4, 'u', p.x, p.y});
      lastPropMoves = board.movesSpent;
      return out;
    } while (false);
    // A board that no swap has played for long, or the clock near its end:
    // a prop where no line reaches; a piece under the hammer too when the
    // clock is short and only a few cells are left.
    if (stalled || (late && stuckFrames >= kLateStuckFrames)) aimAt(late && missing <= 4, stalled);
    return out;
  }
  const int moves = stages->StageMoves();
  if (moves <= 0 || moves > 2 || moves == lastPropMoves) return out;
  const bool bomb = coins >= GameBottomViewBanner::PROP_COINS_3;
  if (!bomb && coins < GameBottomViewBanner::PROP_COINS_1) return out;
  // The cell whose square holds the most pieces that a blast can take.
  GameCube* best = nullptr;
  int bestCount = 0;
  for (int x = board.CurrentWindowStartRow(); x < board.CurrentTopRow() && x < board.row; ++x)
    for (int y = 0; y < board.colum; ++y) {
      GameCube* c = board.CubeAt(x, y);
      if (c == nullptr || c->IsMoving() || c->Covered()) continue;
      int n = 0;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if (board.OnBoard(x + dx, y + dy) && board.CubeAt(x + dx, y + dy) != nullptr) ++n;
      if (n > bestCount) best = c, bestCount = n;
    }
  if (best == nullptr) return out;
  if (!click(bomb ? banner->prop3Script : banner->prop1Script, now)) return out;
  const platform::Vec2 p = ScreenOf(*best);
  out.push_back({now + 3, 'd', p.x, p.y});
  out.push_back({now + 4, 'u', p.x, p.y});
  lastPropMoves = moves;
  return out;
}

}  // namespace

std::string AutoPlayer::Outcome::Line() const {
  std::ostringstream s;
  s << "stage " << stage << " seed " << seed << ": " << (won ? "won" : "lost") << " score " << score
    << " moves " << moves << " frames " << frames;
  if (!targets.empty()) s << " targets " << targets;
  return s.str();
}

std::uint64_t AutoPlayer::GridHash(const GameEngine& e) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](std::int64_t v) {
    h ^= static_cast<std::uint64_t>(v);
    h *= 1099511628211ull;
  };
  mix(e.row);
  mix(e.colum);
  for (int x = 0; x < e.row; ++x)
    for (int y = 0; y < e.colum; ++y) {
      mix(e._data.Get(x, y));
      mix(e.cubesTypeReflection.Get(x, y));
      mix(e._cubeData.At(x, y) ? 1 : 0);
    }
  mix(static_cast<std::int64_t>(e.allCubes.size()));
  mix(StageManager::GetInstance()->StageMoves());
  if (GameView* view = GameView::GetInstance()) mix(view->Score());
  return h;
}

AutoPlayer::Outcome AutoPlayer::Play(int stage, std::uint64_t seed,
                                     std::vector<PointerEvent>* record, int maxFrames,
                                     const std::string& screenshot,
                                     const std::function<bool(GameEngine&)>& watch,
                                     const std::filesystem::path& dataDir, bool connect, bool props,
                                     int coins) {
  FreshGame game(seed, dataDir);
  platform::Engine& engine = *game.engine;
  if (coins >= 0) UserManager::GetInstance()->SetCorns(coins);
  StageScene::Build(engine.scene(), stage);
  platform::HeadlessRunner runner(engine);
  platform::Random pick(seed ^ 0x9e3779b97f4a7c15ull);
  std::set<Move> refused;
  std::set<Move> setupsMade;
  int setupMoves = -1;
  std::set<Path> refusedLines;
  int swapsSeen = 0;
  std::uint64_t cellsSeen = 0;
  std::int64_t waitUntil = 0;
  int idleFrames = 0;
  // A board where no drag has counted as a move for this long is one the
  // bot cannot play on: only slides into empty cells are left, or nothing.
  constexpr std::int64_t kGiveUpFrames = 60 * 20;
  int movesSeen = 0;
  std::int64_t lastMoveFrame = 0;
  int lastPropMoves = -1;
  std::set<std::pair<int, int>> propsTried;
  // Since when nothing the stage gathers has grown: the props' cue.
  int gatheredSeen = -1;
  std::int64_t lastGatherFrame = 0;

  // The board is looked up by name once, not every frame: the scene has one
  // "GameEngine", and the handle reads as absent once it is gone.
  platform::Ref<GameEngine> boardRef;
  for (int i = 0; i < maxFrames; ++i) {
    game.Step(runner);
    GameEngine* board = boardRef.get();
    if (board == nullptr) {
      board = StageScene::Engine(engine.scene());
      boardRef = board;
    }
    if (board == nullptr) continue;
    if (connect) board->lineConnectMode = true;
    if (watch && !watch(*board)) break;
    if (board->GamePendingEnd() || board->_splashTime || board->_gameClear) break;
    if (board->IsGamePause()) break;  // the stage's time ran out
    const std::int64_t now = engine.frameCount();
    if (board->movesSpent != movesSeen || !board->gameInitFinished) {
      movesSeen = board->movesSpent;
      lastMoveFrame = now;
    }
    // With props, a bomb may still open a board that no swap can play.
    if (now - lastMoveFrame > kGiveUpFrames * (props ? 2 : 1)) break;
    if (now < waitUntil || !Ready(*board)) continue;
    // A refused drag may be taken once the board has changed: after a swap,
    // and after a drop, which is no swap.
    const std::uint64_t cells = CellsHash(*board);
    if (board->acceptedSwaps != swapsSeen || cells != cellsSeen) {
      swapsSeen = board->acceptedSwaps;
      cellsSeen = cells;
      refused.clear();
      refusedLines.clear();
    }
    StageManager* stages = StageManager::GetInstance();
    if (stages->CheckVictory()) break;
    if (props) {
      GameBottomViewBanner* banner = GameBottomViewBanner::GetInstance();
      // A prop on its way: its effect comes first.
      if (banner != nullptr && banner->ReservedCorns() > 0) continue;
      int gathered = 0;
      for (int k = 1; k <= 3; ++k) gathered += stages->GetGatherNum(k);
      if (gathered != gatheredSeen) {
        gatheredSeen = gathered;
        lastGatherFrame = now;
      }
      const std::vector<PointerEvent> use =
          PropEvents(*board, now, lastPropMoves, now - lastGatherFrame,
                     now - lastMoveFrame > kGiveUpFrames, propsTried);
      if (!use.empty()) {
        for (const PointerEvent& ev : use) {
          Send(runner, ev);
          if (record != nullptr) record->push_back(ev);
        }
        waitUntil = use.back().frame + 2;
        // A prop may open a board that no swap could play.
        lastMoveFrame = now;
        continue;
      }
    }
    if (connect) {
      if (board->_dragging) continue;
      std::vector<Path> lines = LegalLines(*board);
      lines.erase(std::remove_if(lines.begin(), lines.end(),
                                 [&](const Path& p) { return refusedLines.count(p) > 0; }),
                  lines.end());
      if (lines.empty()) {
        // A board without a line of three is reshuffled by the game.
        if (++idleFrames > 60 * 10) break;
        continue;
      }
      idleFrames = 0;
      int best = -1;
      std::vector<const Path*> top;
      for (const Path& p : lines) {
        const int g = PathGain(*board, p);
        if (g > best) {
          best = g;
          top.clear();
        }
        if (g == best) top.push_back(&p);
      }
      const Path& line =
          *top[static_cast<std::size_t>(pick.Range(0, static_cast<int>(top.size())))];
      refusedLines.insert(line);
      // One event a frame: the press on the first piece, the touch over each
      // next piece's centre, the release on the last.
      std::int64_t f = now;
      for (std::size_t k = 0; k < line.size(); ++k) {
        const platform::Vec2 p = ScreenOf(*board->CubeAt(line[k].first, line[k].second));
        const PointerEvent ev{f++, k == 0 ? 'd' : 'm', p.x, p.y};
        Send(runner, ev);
        if (record != nullptr) record->push_back(ev);
      }
      const platform::Vec2 end = ScreenOf(*board->CubeAt(line.back().first, line.back().second));
      const PointerEvent up{f, 'u', end.x, end.y};
      Send(runner, up);
      if (record != nullptr) record->push_back(up);
      waitUntil = f + 2;
      continue;
    }
    // Moves only count down: a stage is lost when its time runs out.
    thread_local Weights weights;
    ReadWeights(*board, weights);
    std::vector<Move> moves = LegalMoves(*board, weights);
    if (board->movesSpent != setupMoves) {
      setupMoves = board->movesSpent;
      setupsMade.clear();
    }
    moves.erase(std::remove_if(moves.begin(), moves.end(),
                               [&](const Move& m) {
                                 return m.gain <= 0 || refused.count(m) ||
                                        (m.setup && setupsMade.count(m));
                               }),
                moves.end());
    LookAhead(*board, weights, moves);
    Move m{};
    // A tutorial step: the bot takes the move the pointer shows.
    const GameHint* hint = GameHint::GetInstance();
    const MessageWindow* windows = MessageWindow::GetInstance();
    if (windows != nullptr && windows->IsTrainingWindowOn() && hint != nullptr && hint->Showing() &&
        hint->Points().size() >= 4 &&
        board->CubeAt(hint->Points()[0], hint->Points()[1]) != nullptr &&
        !refused.count(
            {hint->Points()[0], hint->Points()[1], hint->Points()[2], hint->Points()[3], 0})) {
      const std::vector<int>& p = hint->Points();
      m = {p[0], p[1], p[2], p[3], 0};
    } else if (!moves.empty()) {
      int best = 0;
      for (const Move& c : moves) best = std::max(best, c.gain);
      std::vector<Move> top;
      for (const Move& c : moves)
        if (c.gain == best) top.push_back(c);
      m = top[static_cast<std::size_t>(pick.Range(0, static_cast<int>(top.size())))];
    } else if (!HintMove(*board, m) || refused.count(m)) {
      // Nothing to do: a dead board is reshuffled by the game; wait for it.
      if (++idleFrames > 60 * 10) break;
      continue;
    }
    idleFrames = 0;
    refused.insert(m);
    if (m.setup) setupsMade.insert(m);
    // Towards the partner's cell, far enough to read as a drag.
    const platform::Vec2 from = ScreenOf(*board->CubeAt(m.x, m.y));
    const platform::Vec2 to{from.x + 40.0f * static_cast<float>(m.ty - m.y),
                            from.y - 40.0f * static_cast<float>(m.tx - m.x)};
    const platform::Vec2 mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const PointerEvent events[3] = {
        {now, 'd', from.x, from.y}, {now + 1, 'm', mid.x, mid.y}, {now + 2, 'u', to.x, to.y}};
    for (const PointerEvent& ev : events) {
      Send(runner, ev);
      if (record != nullptr) record->push_back(ev);
    }
    waitUntil = now + 4;
  }
  const bool shot = screenshot.empty() || runner.Screenshot(screenshot);
  Outcome out = Finish(engine, stage, seed);
  out.shot = shot;
  if (!dataDir.empty()) KeepRecords(game, runner, out);
  return out;
}

AutoPlayer::Weighing AutoPlayer::Weigh(GameEngine& board) {
  thread_local Weights weights;
  ReadWeights(board, weights);
  std::vector<Move> moves = LegalMoves(board, weights);
  moves.erase(std::remove_if(moves.begin(), moves.end(), [](const Move& m) { return m.gain <= 0; }),
              moves.end());
  LookAhead(board, weights, moves);
  Weighing out;
  out.moves = static_cast<int>(moves.size());
  for (const Move& m : moves) out.best = std::max(out.best, m.gain);
  return out;
}

AutoPlayer::Outcome AutoPlayer::Replay(int stage, std::uint64_t seed,
                                       const std::vector<PointerEvent>& events, std::int64_t frames,
                                       const std::filesystem::path& dataDir) {
  FreshGame game(seed, dataDir);
  platform::Engine& engine = *game.engine;
  StageScene::Build(engine.scene(), stage);
  platform::HeadlessRunner runner(engine);
  for (const PointerEvent& ev : events) Send(runner, ev);
  while (engine.frameCount() < frames) game.Step(runner);
  Outcome out = Finish(engine, stage, seed);
  if (!dataDir.empty()) KeepRecords(game, runner, out);
  return out;
}

bool AutoPlayer::WriteRecord(std::ostream& out, const Outcome& outcome,
                             const std::vector<PointerEvent>& events) {
  out << std::setprecision(9);  // pointer positions come back exactly
  out << "brimvale-replay stage " << outcome.stage << " seed " << outcome.seed << " frames "
      << outcome.frames << "\n";
  for (const PointerEvent& ev : events)
    out << ev.frame << ' ' << ev.kind << ' ' << ev.x << ' ' << ev.y << "\n";
  return static_cast<bool>(out);
}

bool AutoPlayer::ReadRecord(std::istream& in, int& stage, std::uint64_t& seed, std::int64_t& frames,
                            std::vector<PointerEvent>& events, std::string* error) {
  std::size_t lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = lineNo > 0 ? "line " + std::to_string(lineNo) + ": " + why : why;
    return false;
  };
  events.clear();
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr) return fail("nothing to read");
  std::string line;
  bool tooLong = false;
  const std::string longLine = "longer than " + std::to_string(kMaxRecordLine) + " characters";

  if (!ReadLine(*buf, line, tooLong)) return fail("empty file");
  lineNo = 1;
  if (tooLong) return fail(longLine);
  const std::vector<std::string_view> head = Fields(line);
  if (head.empty() || head[0] != "brimvale-replay")
    return fail("not a replay file (it starts with 'brimvale-replay')");
  if (head.size() != 7 || head[1] != "stage" || head[3] != "seed" || head[5] != "frames")
    return fail("the header is 'brimvale-replay stage N seed S frames F'");
  const std::string stages = std::to_string(StageManager::STAGE_NUM);
  const std::string maxFrames = std::to_string(CommandLine::kMaxFrames);
  int s = 0;
  std::uint64_t sd = 0;
  std::int64_t f = 0;
  if (!ParseWhole<int>(head[2], 1, StageManager::STAGE_NUM, s))
    return fail("the stage is from 1 to " + stages + ", not '" + std::string(head[2]) + "'");
  if (!ParseWhole<std::uint64_t>(head[4], 0, UINT64_MAX, sd))
    return fail("the seed is a whole number from 0, not '" + std::string(head[4]) + "'");
  if (!ParseWhole<std::int64_t>(head[6], 0, CommandLine::kMaxFrames, f))
    return fail("the frame count is from 0 to " + maxFrames + ", not '" + std::string(head[6]) +
                "'");

  std::int64_t lastFrame = 0;
  while (ReadLine(*buf, line, tooLong)) {
    ++lineNo;
    if (tooLong) return fail(longLine);
    if (lineNo - 1 > static_cast<std::size_t>(CommandLine::kMaxReplayEvents))
      return fail("more than " + std::to_string(CommandLine::kMaxReplayEvents) + " events");
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.empty()) continue;
    if (fields.size() != 4) return fail("an event is 'frame kind x y'");
    PointerEvent ev;
    if (!ParseWhole<std::int64_t>(fields[0], 0, f, ev.frame))
      return fail("the event's frame is from 0 to the replay's " + std::to_string(f) + ", not '" +
                  std::string(fields[0]) + "'");
    if (ev.frame < lastFrame)
      return fail("events out of frame order (frame " + std::to_string(ev.frame) + " after " +
                  std::to_string(lastFrame) + ")");
    if (fields[1].size() != 1 ||
        (fields[1][0] != 'd' && fields[1][0] != 'm' && fields[1][0] != 'u'))
      return fail("the event's kind is d, m or u, not '" + std::string(fields[1]) + "'");
    ev.kind = fields[1][0];
    if (!ParsePosition(fields[2], ev.x) || !ParsePosition(fields[3], ev.y))
      return fail("the event's position is two numbers within " +
                  std::to_string(static_cast<int>(kMaxPosition)) + " pixels");
    lastFrame = ev.frame;
    events.push_back(ev);
  }
  if (in.bad()) return fail("read error");
  stage = s;
  seed = sd;
  frames = f;
  return true;
}

int AutoPlayer::Main(const CommandLine::Options& options) {
  const std::filesystem::path dataDir = options.dataDir;
  if (!options.replay.empty()) {
    std::ifstream in(options.replay, std::ios::binary);
    if (!in)
      return ParseFailure("cannot read the replay " + options.replay + ": " + std::strerror(errno));
    int stage = 0;
    std::uint64_t seed = 0;
    std::int64_t frames = 0;
    std::vector<PointerEvent> events;
    std::string why;
    if (!ReadRecord(in, stage, seed, frames, events, &why))
      return ParseFailure("cannot read the replay " + options.replay + ": " + why);
    const Outcome out = Replay(stage, seed, events, frames, dataDir);
    std::cout << "grid " << std::hex << out.gridHash << std::dec << "\n" << out.Line() << "\n";
    return out.kept ? 0 : 1;
  }
  if (!options.stage) {
    std::cerr << "brimvale: --autoplay needs --stage N\n";
    return 2;
  }
  std::vector<PointerEvent> events;
  const Outcome out = Play(*options.stage, options.seed, options.record.empty() ? nullptr : &events,
                           options.frames.value_or(kMaxFrames), options.screenshot, {}, dataDir,
                           options.connect, options.props);
  if (!options.record.empty()) {
    std::ofstream file(options.record);
    if (!file || !WriteRecord(file, out, events)) {
      std::cerr << "brimvale: cannot write " << options.record << "\n";
      return 1;
    }
  }
  std::cout << "grid " << std::hex << out.gridHash << std::dec << "\n" << out.Line() << "\n";
  if (!out.shot) {
    std::cerr << "brimvale: cannot write " << options.screenshot << "\n";
    return 1;
  }
  // The store has said why, once, when it opened or first failed.
  return out.kept ? 0 : 1;
}

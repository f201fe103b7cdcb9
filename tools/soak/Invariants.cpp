/*
 * Reads a board through const references and reports each broken rule as a line of text; an empty
 * list means none was found. Settled tells when the board has come to rest, which CheckAgree and
 * CheckHoles need, since a piece on the move would read as a fault there. CheckClaims compares
 * only the cells pieces head to, so it also holds in the middle of a move. CheckHoles also asks
 * the StageManager singleton about walls and chains, so that must have the engine's stage loaded.
 */
#include "Invariants.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"
#include "stages/StageManager.h"

namespace soak {

namespace {

// x is the row, counted up from the bottom, and y the column: Cell(2, 5) gives "2,5".
std::string Cell(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

bool Settled(const GameEngine& e) {
  return e.gameInitFinished && !e.HaveMovingCubes() && !e._switching && !e._gameReinitFlaging &&
         !e.HaveDestroyingCube() && !e.IsViewWindowMoving() && e.fallingCubes.empty();
}

std::vector<std::string> CheckClaims(const GameEngine& e) {
  std::vector<std::string> faults;
  std::map<std::pair<int, int>, const GameCube*> claims;
  for (const auto& ref : e.allCubes) {
    const GameCube* c = ref.get();
    if (c == nullptr || !e.OnBoard(c->_xCo, c->_yCo)) continue;
    // emplace keeps the first piece on a cell, so each later one is reported against that first:
    // three pieces on one cell give two faults.
    auto [it, fresh] = claims.emplace(std::make_pair(c->_xCo, c->_yCo), c);
    if (!fresh)
      faults.push_back("two pieces head to " + Cell(c->_xCo, c->_yCo) + " (from " +
                       Cell(c->_lastCOX, c->_lastCOY) + " and " +
                       Cell(it->second->_lastCOX, it->second->_lastCOY) + ")");
  }
  return faults;
}

std::vector<std::string> CheckAgree(const GameEngine& e) {
  std::vector<std::string> faults;
  std::set<const GameCube*> listed;
  std::set<std::pair<int, int>> claimed;
  for (const auto& ref : e.allCubes) {
    const GameCube* c = ref.get();
    if (c == nullptr) {
      faults.push_back("a destroyed piece is listed");
      continue;
    }
    const std::string at = Cell(c->_xCo, c->_yCo);
    if (c->_destroying) faults.push_back("a piece being destroyed is listed at " + at);
    if (!listed.insert(c).second) faults.push_back("a piece is listed twice at " + at);
    // The grids are read at this cell below, so a piece off the board stops here and claims
    // nothing.
    if (!e.OnBoard(c->_xCo, c->_yCo)) {
      faults.push_back("a listed piece is off the board at " + at);
      continue;
    }
    if (!claimed.insert({c->_xCo, c->_yCo}).second)
      faults.push_back("cell " + at + " claimed twice");
    if (e.cubesScriptReflection.At(c->_xCo, c->_yCo).get() != c)
      faults.push_back("the mirror at " + at + " holds another piece");
    if (e.cubesTypeReflection.Get(c->_xCo, c->_yCo) != c->_type)
      faults.push_back("the mirror's kind at " + at + " is " +
                       std::to_string(e.cubesTypeReflection.Get(c->_xCo, c->_yCo)) +
                       ", the piece's " + std::to_string(c->_type));
    if (c->_moving || c->IsFalling() || c->_pendingDestroy)
      faults.push_back("the piece at " + at + " still moves on a still board");
    if (e._cubeData.At(c->_xCo, c->_yCo).get() != c->gameObject())
      faults.push_back("the piece at " + at + " is not in its cell");
    if (e._data.Get(c->_xCo, c->_yCo) != c->_type)
      faults.push_back("the kind grid at " + at + " is " +
                       std::to_string(e._data.Get(c->_xCo, c->_yCo)) + ", the piece's " +
                       std::to_string(c->_type));
  }
  // The loop above starts from listed pieces and can't see what none of them points at; this one
  // starts from the cells.
  for (int x = 0; x < e.row; ++x)
    for (int y = 0; y < e.colum; ++y) {
      if (const platform::GameObject* o = e._cubeData.At(x, y).get()) {
        if (!listed.count(o->GetComponent<GameCube>()))
          faults.push_back("unlisted piece at " + Cell(x, y));
      } else if (e._data.Get(x, y) > 0) {
        faults.push_back("a kind without a piece at " + Cell(x, y));
      }
      if (e.cubesTypeReflection.Get(x, y) > 0 && !claimed.count({x, y}))
        faults.push_back("a stale mirror at " + Cell(x, y));
    }
  return faults;
}

std::vector<std::string> CheckHoles(const GameEngine& e) {
  std::vector<std::string> faults;
  const StageManager* s = StageManager::GetInstance();
  auto blocker = [&](int x, int y) {
    return s->BackgroundBlockWall(x, y) || s->BackgroundBlockChain(x, y) ||
           s->BackgroundBlockDChain(x, y) || s->BackgroundBlockTChain(x, y) ||
           s->BackgroundBlockTrappedInMudFruit(x, y) || e.IsCubeBug(x, y) ||
           e.IsFixedTrappedFruit(x, y);
  };
  // Ice, bugs and pigs take over pieces that already stand: such a blocker
  // may have come after the hole, when no fall was left to fill it. Every
  // other blocker was there from the start or only ever goes.
  auto lateBlocker = [&](int x, int y) {
    const GameCube* c = e.cubesScriptReflection.At(x, y).get();
    return e.cubesTypeReflection.Get(x, y) > 0 && c != nullptr &&
           (c->IsSpreadIce() || c->IsBugCube() || c->IsPigCube());
  };
  const int bottom = e.CurrentWindowStartRow();
  // Holes are looked for in rows bottom to top - 1, cut off at the board's last row, though the
  // climb below goes on above the window.
  const int top = std::min(bottom + GameEngine::CURRENT_WINDOW_HEIGHT, e.row);
  for (int y = 0; y < e.colum; ++y)
    for (int x = bottom; x < top; ++x) {
      // A cell without fruit stays empty until a fall first passes it.
      if (e._cubeData.At(x, y) || blocker(x, y) || s->BackgroundBlockBlankNoFruit(x, y)) continue;
      // Climbs from the hole to the first blocker or piece. With 9 rows, a hole at 2, cells 3 and
      // 4 empty and a blocker at 5, i stops at 5: not open and no overhang, so topped is decided
      // by rows 5 to 8.
      int i = x + 1;
      while (i < e.row && !blocker(i, y) && !e._cubeData.At(i, y)) ++i;
      // Nothing above the hole: the births reach it.
      const bool open = i >= e.row;
      // A piece that can fall stands over it.
      const bool overhang = !open && !blocker(i, y);
      // Only blockers from here to the top: the births come in under them,
      // unless one of them may have turned into a blocker after the hole.
      bool topped = !open && !overhang;
      // One cell that is no blocker, or a late one, clears topped and ends the loop: a plain piece
      // at row 6 over that blocker means the hole is no fault.
      for (int k = i; k < e.row && topped; ++k) topped = blocker(k, y) && !lateBlocker(k, y);
      if (open || overhang || topped) {
        faults.push_back("a hole at " + Cell(x, y) + " is never filled (" +
                         (open ? "open to the top"
                               : overhang ? "a piece stands over it"
                                          : "under walls that top the column") +
                         ")");
        // The lowest faulty hole speaks for its column; the scan goes on with the next one.
        break;
      }
    }
  return faults;
}

}  // namespace soak

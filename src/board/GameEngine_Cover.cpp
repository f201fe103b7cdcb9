/*
 * Sends a mine's white jewels to ordinary pieces, covers or hides pieces, and tests whether a cell
 * lies beside the pressed one. NotifyWhiteJewelsAt starts the flights and counts them in
 * _whiteJewelsFlying; WhiteJewelsFlyFinish takes one off, and the landing that brings the count to
 * zero starts the search for lines, so starts and finishes must stay paired. Covering and hiding
 * walk allCubes and write to no grid themselves.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "pieces/PieceTemplates.h"
#include "pieces/WhiteJewelsFlyingScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/widgets/Sprite.h"

// The white jewels a mine throws, the tutorial's covering of the pieces,
// hiding the pieces while a button is held, and the two prop buttons.

using platform::GameObject;

namespace {

constexpr int kWhiteJewelsPerMine = 3;
constexpr int kWhiteJewelDraws = 1000;

bool IsWhiteMine(const GameCube& c) { return c._type >= 80 && c._type <= 82; }

// Pieces whose kind a white jewel may take; the list walk that follows the
// draws has its own, slightly different, test.
bool DrawnJewelTarget(const GameCube& c) {
  return !(c.IsPowerCube() || c.IsDiamondCube() || c.IsEnemyCube() || c.IsBugCube() ||
           c.IsPigCube() || c.IsFlowerCube() || c.IsChained() || c._blackHole || c.IsEggCube() ||
           c._trapped || IsWhiteMine(c)) &&
         c._type >= 1 && c._type <= 5;
}

// Differs from the draw's test in both directions: spread ice is refused here but not there, while
// black holes and eggs are refused there but not here.
bool ListedJewelTarget(const GameCube& c) {
  return !(c.IsPowerCube() || c.IsDiamondCube() || c.IsEnemyCube() || c.IsBugCube() ||
           c.IsPigCube() || c.IsFlowerCube() || c.IsChained() || c.IsSpreadIce() || c._trapped) &&
         c._type >= 1 && c._type <= 5;
}

}  // namespace

// ---- white jewels ----

void GameEngine::NotifyWhiteJewelsAt(int xCo, int yCo) {
  GameObject* panel = _gamePanel.get();
  if (panel == nullptr) return;
  GameObject* tmpl = whiteJewelsFlyingTemplate ? whiteJewelsFlyingTemplate.get()
                                               : PieceTemplates::WhiteJewels(panel->scene());
  for (int i = 0; i < kWhiteJewelsPerMine; ++i) {
    GameObject* flight = panel->scene().Instantiate(tmpl, panel);
    flight->SetLocalPosition(GetCubePosition(xCo, yCo));
    int x = 0, y = 0;
    GameCube* target = nullptr;
    GetARandomJewelForWhite(x, y, target);
    auto* script = flight->GetComponent<WhiteJewelsFlyingScript>();
    // A flight without a target is dropped before it is counted. If it were counted, no landing
    // would take it off again and the count could not return to zero.
    if (target == nullptr || script == nullptr) {
      platform::DestroyImmediate(flight);
      continue;
    }
    script->SetTarget(x, y, target);
    ++_whiteJewelsFlying;
  }
}

// The result comes back twice, as the return value and in targetCube. When no piece fits, both are
// null but xCo and yCo still hold the last draw, so a caller must test the target before using the
// cell.
GameCube* GameEngine::GetARandomJewelForWhite(int& xCo, int& yCo, GameCube*& targetCube) {
  xCo = 0;
  yCo = 0;
  targetCube = nullptr;
  platform::Random& rng = platform::Random::Current();
  for (int i = 0; i < kWhiteJewelDraws; ++i) {
    // Draws stay within the rows of the current window. The window may reach past the board, hence
    // the OnBoard test, and max(colum, 1) keeps the range from being empty.
    xCo = rng.Range(_currentWindowStartRow, _currentWindowStartRow + CURRENT_WINDOW_HEIGHT);
    yCo = rng.Range(0, std::max(colum, 1));
    if (!OnBoard(xCo, yCo)) continue;
    GameCube* c = CubeAt(xCo, yCo);
    if (c != nullptr && DrawnJewelTarget(*c)) {
      targetCube = c;
      return c;
    }
  }
  // Reached when all draws missed, as on a board with few ordinary pieces. The first fit in list
  // order wins, and it may lie outside the current window.
  for (const auto& ref : allCubes) {
    GameCube* c = ref.get();
    if (c == nullptr || !ListedJewelTarget(*c)) continue;
    xCo = c->_xCo;
    yCo = c->_yCo;
    targetCube = c;
    return c;
  }
  return nullptr;
}

void GameEngine::WhiteJewelsFlyFinish() {
  _whiteJewelsFlying = std::max(0, _whiteJewelsFlying - 1);
  // The last jewel to land looks for the lines they made.
  if (_whiteJewelsFlying == 0) CheckDisappearAll();
}

// ---- hiding and covering ----

void GameEngine::HideAllJewels(bool hide) {
  // Scale 0 hides a piece while its object stays active. Showing sets the scale to exactly 1,
  // whatever it was before hiding.
  const float s = hide ? 0.0f : 1.0f;
  for (const auto& ref : allCubes)
    if (GameCube* c = ref.get(); c != nullptr && c->gameObject() != nullptr)
      c->gameObject()->SetLocalScale({s, s, s});
}

// Covering must come first, since the loop then opens just the named cells: {2, 3, 2, 4} leaves
// columns 3 and 4 of row 2 open.
void GameEngine::CoverCubesExceptPos(const std::vector<int>& cells) {
  CoverAllCubes();
  // Pairs of (row, column); an odd last number names no cell.
  for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
    const int x = cells[i], y = cells[i + 1];
    if (!OnBoard(x, y)) continue;
    if (GameCube* c = CubeAt(x, y)) c->SetCovered(false);
  }
}

void GameEngine::UnCoverAllCubes() {
  for (const auto& ref : allCubes)
    if (GameCube* c = ref.get()) c->SetCovered(false);
}

// Pieces of type t are left as they are, so one that was already covered stays covered unless
// UnCoverAllCubes ran before.
void GameEngine::CoverCubesExceptType(int t) {
  for (const auto& ref : allCubes)
    if (GameCube* c = ref.get(); c != nullptr && c->_type != t) c->SetCovered(true);
}

void GameEngine::CoverAllCubes() {
  for (const auto& ref : allCubes)
    if (GameCube* c = ref.get()) c->SetCovered(true);
}

void GameEngine::CoverCube(int xCo, int yCo) {
  for (const auto& ref : allCubes)
    if (GameCube* c = ref.get(); c != nullptr && c->_xCo == xCo && c->_yCo == yCo)
      c->SetCovered(false);
}

void GameEngine::UnCoverCube(int xCo, int yCo) {
  for (const auto& ref : allCubes)
    if (GameCube* c = ref.get(); c != nullptr && c->_xCo == xCo && c->_yCo == yCo)
      c->SetCovered(true);
}

// ---- the prop buttons and the pressed piece ----

void GameEngine::EnableButton(int bomb, bool enable) {
  // The value 1 picks the bomb button and any other value the brush button.
  GameObject* button = bomb == 1 ? bombButton.get() : brushButton.get();
  if (button == nullptr) return;
  button->SetActive(enable);
  const platform::Color tint =
      enable ? platform::Color{1, 1, 1, 1} : platform::Color{0.4f, 0.4f, 0.4f, 1};
  for (const char* part : {"Background", "Foreground"}) {
    GameObject* child = button->FindChild(part);
    if (auto* sprite = child != nullptr ? child->GetComponent<platform::Sprite>() : nullptr)
      sprite->color = tint;
  }
}

// A negative pressed coordinate means no piece is held. From (4, 3) the cell (5, 3) is at distance
// 1 and passes, while the diagonal (5, 4) is at distance 2 and fails.
bool GameEngine::CheckCanMove(int xCo, int yCo) const {
  if (_pressedCubeX < 0 || _pressedCubeY < 0) return false;
  if (xCo == _pressedCubeX && yCo == _pressedCubeY) return false;
  return std::abs(xCo - _pressedCubeX) + std::abs(yCo - _pressedCubeY) == 1;
}

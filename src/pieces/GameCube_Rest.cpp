/*
 * Decides whether a piece needs its next Update at once or can rest: spinning pieces keep running,
 * others rest during a pause unless falling clear.
 */
#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/widgets/Sprite.h"

bool GameCube::Spins() const {
  return (_blackHole && _blackHoleSize >= 1 && BackgroundSprite() != nullptr) ||
         (chainType == CHAIN_3 && chainSprite) || _mineParticle;
}

double GameCube::NextUpdateIn() const {
  if (Spins()) return 0.0;
  const GameEngine* engine = Engine();
  if (engine == nullptr) return kAtRest;
  return engine->IsGamePause() && !_fallingClear ? kAtRest : 0.0;
}

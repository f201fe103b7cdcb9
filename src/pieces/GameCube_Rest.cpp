#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/widgets/Sprite.h"

double GameCube::NextUpdateIn() const {
  const bool spins = (_blackHole && _blackHoleSize >= 1 && BackgroundSprite() != nullptr) ||
                     (chainType == CHAIN_3 && chainSprite) || _mineParticle;
  if (spins) return 0.0;
  const GameEngine* engine = Engine();
  if (engine == nullptr) return kAtRest;
  return engine->IsGamePause() && !_fallingClear ? kAtRest : 0.0;
}

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/GameObject.h"

// Board checks whose rules come with the matching, hint, obstacle and power
// code. Until then a board always has a move and never a line.

// The marks of one move: each cell's background and each piece take one
// power hit per move, and power pieces made in the last move become
// destroyable.
void GameEngine::ResetBackgroundBlockFlags() {
  backgroundBlockDestroyFlag.Fill(false);
  for (auto& ref : allCubes)
    if (GameCube* c = ref.get()) c->powerFruitsLiveOneStepFlag = true;
  for (auto& ref : allCubes)
    if (GameCube* c = ref.get()) c->haveDestroyedByPower = false;
}

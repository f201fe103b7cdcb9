/*
 * Hands a cell's presses and strikes to the engine, or drops them while none is registered.
 */
#include "board/GameCubeBackground.h"

#include "board/GameEngine.h"

void GameCubeBackground::OnPress(bool press) {
  // A release reports nothing, so press plus release notifies once.
  if (!press) return;
  if (GameEngine* engine = GameEngine::GetInstance()) engine->NotifyBackgroundPressed(xCo, yCo);
}

void GameCubeBackground::DestroyByChui() {
  if (GameEngine* engine = GameEngine::GetInstance()) engine->StrikeCellByChui(xCo, yCo);
}

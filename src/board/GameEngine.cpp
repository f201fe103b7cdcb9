#include "board/GameEngine.h"

GameEngine* GameEngine::instance = nullptr;

GameEngine::~GameEngine() {
  if (instance == this) instance = nullptr;
}

void GameEngine::GameVictoryPending() {
  pendingLose_ = false;
  pendingVictory_ = true;
}

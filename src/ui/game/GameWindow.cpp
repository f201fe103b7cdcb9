/*
 * Keeps the static instance pointer: Start sets it, and teardown clears it only if it still points
 * here.
 */
#include "ui/game/GameWindow.h"

GameWindow* GameWindow::_instance = nullptr;

GameWindow::~GameWindow() {
  if (_instance == this) _instance = nullptr;
}

void GameWindow::Start() { _instance = this; }

void GameWindow::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

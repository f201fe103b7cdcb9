/*
 * Showing the banner sets the board engine's window move going, if an engine exists. Destruction
 * clears only its own shared pointer.
 */
#include "ui/GameTopBannerView.h"

#include "board/GameEngine.h"

GameTopBannerView* GameTopBannerView::_instance = nullptr;

GameTopBannerView::~GameTopBannerView() {
  if (_instance == this) _instance = nullptr;
}

void GameTopBannerView::ShowWindow() {
  if (GameEngine* engine = GameEngine::GetInstance()) engine->StartupViewWindowMove();
}

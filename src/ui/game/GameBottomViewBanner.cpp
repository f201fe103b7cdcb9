#include "ui/game/GameBottomViewBanner.h"

#include "player/UserManager.h"
#include "sound/MusicManager.h"

GameBottomViewBanner* GameBottomViewBanner::instance_ = nullptr;

GameBottomViewBanner::~GameBottomViewBanner() {
  if (instance_ == this) instance_ = nullptr;
}

void GameBottomViewBanner::NotifyPropUsed(int index) {
  int cost = 0;
  if (index == PROP_BOMB && _bombPressed) {
    _bombPressed = false;
    cost = BOMB_COST_CORNS;
  } else if (index == PROP_CHUI && _chuiPressed) {
    _chuiPressed = false;
    cost = CHUI_COST_CORNS;
  } else {
    return;
  }
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_USE_CORNS, 100, 2);
  UserManager::GetInstance()->UseCorns(cost);
}

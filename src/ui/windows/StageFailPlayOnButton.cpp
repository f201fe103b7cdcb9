/*
 * Sells a continuation of the failed stage for coins, using the coin sound in place of the usual
 * click.
 */
#include "ui/windows/StageFailPlayOnButton.h"

#include "board/GameEngine.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "ui/windows/MessageWindow.h"

void StageFailPlayOnButton::OnClick() {
  UserManager* user = UserManager::GetInstance();
  MessageWindow* mw = MessageWindow::GetInstance();
  // Exactly 120 coins are enough; with 119 the coin shop opens and the handler leaves before
  // touching the fail window or the game.
  if (user->Corns() < PLAY_ON_PRICE) {
    if (mw != nullptr) mw->PurchaseGoldCorns();
    return;
  }
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_USE_CORNS, 100, 2);
  if (mw != nullptr) mw->StageFailedClose();
  GameEngine* engine = GameEngine::GetInstance();
  if (engine != nullptr) {
    engine->GameResume();
    engine->AddTime(PLAY_ON_SECONDS);
  }
  user->UseCorns(PLAY_ON_PRICE);
  if (engine != nullptr) {
    engine->CheckViewWindowMoving();
    engine->NotifyGamePlayOn();
  }
}

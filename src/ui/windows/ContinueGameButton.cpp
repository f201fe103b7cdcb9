/*
 * Opens the main view, at no cost while the highest stage is 0 or less and otherwise for coins or
 * by the free continue; when coins fall short it offers a purchase instead.
 */
#include "ui/windows/ContinueGameButton.h"

#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void ContinueGameButton::OnClick() {
  if (StageManager::HighestStage() <= 0) {
    Click();
    Show(UIManager::VIEW_MAIN);
    return;
  }
  // The function is tested first, as calling an empty one throws.
  const bool free = freeContinue && freeContinue();
  UserManager* user = UserManager::GetInstance();
  // Exactly 500 is enough; 499 opens the purchase message.
  if (!free && user->Corns() < CONTINUE_PRICE) {
    Click();
    if (MessageWindow* mw = MessageWindow::GetInstance()) mw->PurchaseGoldCorns();
    return;
  }
  if (!free) user->UseCorns(CONTINUE_PRICE);
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_USE_CORNS, 100, 2);
  Show(UIManager::VIEW_MAIN);
}

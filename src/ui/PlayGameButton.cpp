/*
 * Starts the user's current stage, or offers a life when none are left. Without a life manager the
 * check is passed over.
 */
#include "ui/PlayGameButton.h"

#include "progress/LifeManager.h"
#include "progress/MusicManager.h"
#include "progress/StageManager.h"
#include "progress/UserManager.h"
#include "ui/ButtonCalls.h"
#include "ui/MessageWindow.h"
#include "ui/UIManager.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void PlayGameButton::OnClick() {
  Click();
  MessageWindow* mw = MessageWindow::GetInstance();
  LifeManager* lives = LifeManager::GetInstance();
  if (lives != nullptr && lives->CurrentLives() <= 0) {
    if (mw != nullptr) mw->PurchaseLife();
    return;
  }
  if (mw != nullptr) mw->CloseStageDescWindow();
  // The stage is chosen before the view is shown, so the game view opens with it already set.
  StageManager::GetInstance()->GotoStage(UserManager::GetInstance()->Stage());
  Show(UIManager::VIEW_GAME);
}

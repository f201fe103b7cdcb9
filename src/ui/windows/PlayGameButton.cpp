/*
 * Starts the user's current stage when a life is left, and otherwise offers lives with the
 * description window still open.
 */
#include "ui/windows/PlayGameButton.h"

#include "player/LifeManager.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void PlayGameButton::OnClick() {
  Click();
  MessageWindow* mw = MessageWindow::GetInstance();
  LifeManager* lives = LifeManager::GetInstance();
  // One life is enough, zero is not; without a life manager the check is skipped and the stage
  // starts.
  if (lives != nullptr && lives->CurrentLives() <= 0) {
    if (mw != nullptr) mw->PurchaseLife();
    return;
  }
  if (mw != nullptr) mw->CloseStageDescWindow();
  StageManager::GetInstance()->GotoStage(UserManager::GetInstance()->Stage());
  Show(UIManager::VIEW_GAME);
}

/*
 * Starts a failed stage again for one life, which is used last, after the game view is shown.
 */
#include "ui/StageFailReplayButton.h"

#include "board/GameEngine.h"
#include "progress/LifeManager.h"
#include "progress/MusicManager.h"
#include "ui/ButtonCalls.h"
#include "ui/MessageWindow.h"
#include "ui/UIManager.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void StageFailReplayButton::OnClick() {
  Click();
  MessageWindow* mw = MessageWindow::GetInstance();
  LifeManager* lives = LifeManager::GetInstance();
  // With no life to spend, the board and the fail window stay as they are.
  if (lives == nullptr || lives->CurrentLives() <= 0) {
    if (mw != nullptr) mw->PurchaseLife();
    return;
  }
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  if (mw != nullptr) mw->StageFailedClose();
  Show(UIManager::VIEW_GAME);
  lives->UseLife();
}

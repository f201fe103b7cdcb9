/*
 * Restarts the failed stage at the cost of one life, or offers the life shop when none is left.
 */
#include "ui/windows/StageFailReplayButton.h"

#include "board/GameEngine.h"
#include "player/LifeManager.h"
#include "sound/MusicManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void StageFailReplayButton::OnClick() {
  Click();
  MessageWindow* mw = MessageWindow::GetInstance();
  LifeManager* lives = LifeManager::GetInstance();
  // Checked before anything is torn down, so without lives the failed game and its window stay. It
  // also guarantees that lives is not null at UseLife below.
  if (lives == nullptr || lives->CurrentLives() <= 0) {
    if (mw != nullptr) mw->PurchaseLife();
    return;
  }
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  if (mw != nullptr) mw->StageFailedClose();
  Show(UIManager::VIEW_GAME);
  lives->UseLife();
}

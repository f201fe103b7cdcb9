/*
 * Gives up a failed stage: the game is torn down, the fail window closed, the main view shown and
 * one life used. Each manager is tested by itself, so a missing one skips only its own step.
 */
#include "ui/windows/StageFailHomeButton.h"

#include "board/GameEngine.h"
#include "player/LifeManager.h"
#include "sound/MusicManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void StageFailHomeButton::OnClick() {
  Click();
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->StageFailedClose();
  Show(UIManager::VIEW_MAIN);
  if (LifeManager* lives = LifeManager::GetInstance()) lives->UseLife();
}

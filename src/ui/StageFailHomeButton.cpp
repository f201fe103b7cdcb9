/*
 * Leaves a failed stage: destroys the running game, closes the fail window, shows the main view
 * and then uses a life, skipping any manager that is null.
 */
#include "ui/StageFailHomeButton.h"

#include "board/GameEngine.h"
#include "progress/LifeManager.h"
#include "progress/MusicManager.h"
#include "ui/ButtonCalls.h"
#include "ui/MessageWindow.h"
#include "ui/UIManager.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void StageFailHomeButton::OnClick() {
  Click();
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->StageFailedClose();
  Show(UIManager::VIEW_MAIN);
  if (LifeManager* lives = LifeManager::GetInstance()) lives->UseLife();
}

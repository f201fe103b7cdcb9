/*
 * Reinitialises the data of the user's current stage, leaving the stage number unchanged, then
 * shows the main view.
 */
#include "ui/StageReplayButton.h"

#include "progress/MusicManager.h"
#include "progress/StageManager.h"
#include "progress/UserManager.h"
#include "ui/ButtonCalls.h"
#include "ui/UIManager.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void StageReplayButton::OnClick() {
  Click();
  StageManager::GetInstance()->ReInitStageData(UserManager::GetInstance()->Stage());
  Show(UIManager::VIEW_MAIN);
}

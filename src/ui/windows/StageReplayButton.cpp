/*
 * Prepares the current stage's data afresh, leaving the stage number as it is, and shows the main
 * view.
 */
#include "ui/windows/StageReplayButton.h"

#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/UIManager.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void StageReplayButton::OnClick() {
  Click();
  StageManager::GetInstance()->ReInitStageData(UserManager::GetInstance()->Stage());
  Show(UIManager::VIEW_MAIN);
}

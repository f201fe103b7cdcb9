/*
 * Moves the player one stage on, prepares that stage's data and shows the main view.
 */
#include "ui/windows/StageNextButton.h"

#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/UIManager.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void StageNextButton::OnClick() {
  Click();
  UserManager* user = UserManager::GetInstance();
  user->SetStage(user->Stage() + 1);
  // Must follow SetStage: from stage 7 the player is set to 8, and the stage is read back here.
  StageManager::GetInstance()->ReInitStageData(user->Stage());
  Show(UIManager::VIEW_MAIN);
}

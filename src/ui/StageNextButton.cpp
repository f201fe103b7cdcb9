/*
 * Moves the user on by one stage, reinitialises the stage data for the new number, which must be
 * set first, and shows the main view.
 */
#include "ui/StageNextButton.h"

#include "progress/MusicManager.h"
#include "progress/StageManager.h"
#include "progress/UserManager.h"
#include "ui/ButtonCalls.h"
#include "ui/UIManager.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void StageNextButton::OnClick() {
  Click();
  UserManager* user = UserManager::GetInstance();
  user->SetStage(user->Stage() + 1);
  StageManager::GetInstance()->ReInitStageData(user->Stage());
  Show(UIManager::VIEW_MAIN);
}

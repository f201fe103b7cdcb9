#include "ui/StageNextButton.h"

#include "progress/MusicManager.h"
#include "progress/StageManager.h"
#include "progress/UserManager.h"
#include "ui/UIManager.h"

namespace {

void Click() {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
}
void Show(int view) {
  if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(view);
}

}  // namespace

void StageNextButton::OnClick() {
  Click();
  UserManager* user = UserManager::GetInstance();
  user->SetStage(user->Stage() + 1);
  StageManager::GetInstance()->ReInitStageData(user->Stage());
  Show(UIManager::VIEW_MAIN);
}

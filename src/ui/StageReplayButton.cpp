#include "ui/StageReplayButton.h"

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

void StageReplayButton::OnClick() {
  Click();
  StageManager::GetInstance()->ReInitStageData(UserManager::GetInstance()->Stage());
  Show(UIManager::VIEW_MAIN);
}

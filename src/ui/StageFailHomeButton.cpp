#include "ui/StageFailHomeButton.h"

#include "board/GameEngine.h"
#include "progress/LifeManager.h"
#include "progress/MusicManager.h"
#include "ui/MessageWindow.h"
#include "ui/UIManager.h"

namespace {

void Click() {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
}
void Show(int view) {
  if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(view);
}

}  // namespace

void StageFailHomeButton::OnClick() {
  Click();
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->StageFailedClose();
  Show(UIManager::VIEW_MAIN);
  if (LifeManager* lives = LifeManager::GetInstance()) lives->UseLife();
}

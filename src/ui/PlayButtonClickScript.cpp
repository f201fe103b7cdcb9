#include "ui/PlayButtonClickScript.h"

#include "progress/MusicManager.h"
#include "progress/StageManager.h"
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

void PlayButtonClickScript::OnClick() {
  Click();
  if (StageManager::HighestStage() <= 0) {
    Show(UIManager::VIEW_MAIN);
    return;
  }
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->ShowMessage("New Game", MessageWindow::MESSAGE_NEW_GAME_1,
                    MessageWindow::MESSAGE_WINDOW_NEW_GAME_WARNING_1);
}

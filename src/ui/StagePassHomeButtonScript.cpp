#include "ui/StagePassHomeButtonScript.h"

#include "progress/MusicManager.h"
#include "ui/FacebookLeaderboardPannel.h"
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

void StagePassHomeButtonScript::OnClick() {
  Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseStageDescWindow();
  if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->HideWindow();
  Show(UIManager::VIEW_MAIN);
}

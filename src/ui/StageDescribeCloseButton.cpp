#include "ui/StageDescribeCloseButton.h"

#include "progress/MusicManager.h"
#include "ui/FacebookLeaderboardPannel.h"
#include "ui/MessageWindow.h"

namespace {

void Click() {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
}

}  // namespace

void StageDescribeCloseButton::OnClick() {
  Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseStageDescWindow();
  if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->HideWindow();
}

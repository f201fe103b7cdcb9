/*
 * Closes the stage description and also hides the leaderboard panel, which is a separate object;
 * either may be absent.
 */
#include "ui/windows/StageDescribeCloseButton.h"

#include "sound/MusicManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"

using ButtonCalls::Click;

void StageDescribeCloseButton::OnClick() {
  Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseStageDescWindow();
  if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->HideWindow();
}

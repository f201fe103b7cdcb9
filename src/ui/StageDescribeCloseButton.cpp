/*
 * Calls Click, then closes the stage description window and hides the leaderboard panel, skipping
 * either one whose instance is null.
 */
#include "ui/StageDescribeCloseButton.h"

#include "progress/MusicManager.h"
#include "ui/ButtonCalls.h"
#include "ui/FacebookLeaderboardPannel.h"
#include "ui/MessageWindow.h"

using ButtonCalls::Click;

void StageDescribeCloseButton::OnClick() {
  Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseStageDescWindow();
  if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->HideWindow();
}

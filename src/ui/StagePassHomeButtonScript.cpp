/*
 * Calls Click, closes the stage description window and hides the leaderboard panel where they
 * exist, then shows the main view in either case.
 */
#include "ui/StagePassHomeButtonScript.h"

#include "progress/MusicManager.h"
#include "ui/ButtonCalls.h"
#include "ui/FacebookLeaderboardPannel.h"
#include "ui/MessageWindow.h"
#include "ui/UIManager.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void StagePassHomeButtonScript::OnClick() {
  Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseStageDescWindow();
  if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->HideWindow();
  Show(UIManager::VIEW_MAIN);
}

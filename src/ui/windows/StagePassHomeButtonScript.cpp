/*
 * Leaves for the main view after closing the stage description window and hiding the leaderboard,
 * both of which are skipped if they do not exist.
 */
#include "ui/windows/StagePassHomeButtonScript.h"

#include "sound/MusicManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void StagePassHomeButtonScript::OnClick() {
  Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseStageDescWindow();
  if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->HideWindow();
  Show(UIManager::VIEW_MAIN);
}

/*
 * Runs the common button click, then tells the leaderboard panel, if there is one.
 */
#include "services/FacebookShareButtonClickScript.h"

#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/ButtonCalls.h"
void FacebookShareButtonClickScript::OnClick() {
  ButtonCalls::Click();
  if (auto* panel = FacebookLeaderboardPannel::GetInstance()) panel->NotifyShareButtonClicked();
}

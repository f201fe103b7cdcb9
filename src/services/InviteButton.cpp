/*
 * Calls the shared click handler, then passes the tap to the leaderboard panel if one exists.
 */
#include "services/InviteButton.h"

#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/ButtonCalls.h"
void InviteButton::OnClick() {
  ButtonCalls::Click();
  if (auto* panel = FacebookLeaderboardPannel::GetInstance())
    panel->NotifyInviteRewardButtonClick();
}

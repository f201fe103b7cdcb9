#include "services/FacebookLoginButtonClickScript.h"

#include "ui/map/FacebookLeaderboardPannel.h"
void FacebookLoginButtonClickScript::OnClick() {
  if (auto* panel = FacebookLeaderboardPannel::GetInstance()) panel->NotifyLoginButtonClicked();
}

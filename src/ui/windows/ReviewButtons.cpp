#include "ui/windows/ReviewButtons.h"

#include <string>

#include "player/UserManager.h"
#include "player/UserRewardManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"

using ButtonCalls::Click;

namespace {

void SetReviewed() {
  if (UserRewardManager* rewards = UserRewardManager::GetInstance())
    rewards->SetReviewRewarded(true);
}

void CloseWindow() {
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseReviewWindow();
}

}  // namespace

void ReviewWindowOKButton::OnClick() {
  Click();
  UserManager::GetInstance()->AddCorns(REVIEW_REWARD_CORNS);
  SetReviewed();
  CloseWindow();
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->OpenUrl(std::string("market://details?id=") + MessageWindow::GAME_PACKAGE_ID);
}

void ReviewWindowNeverButton::OnClick() {
  CloseWindow();
  Click();
  SetReviewed();
}

void ReviewWindowLaterButton::OnClick() {
  CloseWindow();
  Click();
}

void RateButtonClickScript::OnClick() {
  Click();
  SetReviewed();
}

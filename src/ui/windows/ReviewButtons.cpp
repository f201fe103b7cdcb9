/*
 * Answers the review window's three buttons and the menus' rate button. OK, Never and Rate set the
 * same flag through SetReviewed, and OK reads it beforehand to decide on the reward, so an OK
 * after either of the others pays nothing. Later leaves the flag alone.
 */
#include "ui/windows/ReviewButtons.h"

#include <string>

#include "player/UserManager.h"
#include "player/UserRewardManager.h"
#include "services/StoreCatalog.h"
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
  // The flag goes first, so the reward is paid once however often the
  // button is pressed while the window leaves.
  UserRewardManager* rewards = UserRewardManager::GetInstance();
  // Read before SetReviewed changes it. Without a reward manager the reward counts as paid,
  // because the payment could not be recorded.
  const bool paidBefore = rewards == nullptr || rewards->ReviewRewarded();
  SetReviewed();
  if (!paidBefore) UserManager::GetInstance()->AddCorns(REVIEW_REWARD_CORNS);
  CloseWindow();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->OpenUrl(StoreCatalog::ReviewPageUrl());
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

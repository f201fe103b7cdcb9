/*
 * Sends share links to Facebook for the panel and handles the results. Both share entries need a
 * login first, and without one they ask for it and stop there. Otherwise they build the same kind
 * of link and hand the SDK a callback that leads to the matching handler. The plain share touches
 * only the 24-hour time record, while the daily share goes through ShareManager to start a free
 * continue.
 */
#include "platform/services/Clock.h"
#include "player/UserManager.h"
#include "services/ServiceAddresses.h"
#include "services/ShareManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"

namespace {

void Warn(const std::string& text) {
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowWarning(text);
}

void AskToLogIn() {
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->ShowMessage("Login?", "Login you facebook first, continue?",
                    MessageWindow::MESSAGE_WINDOW_FACEBOOK_LOGIN);
}

platform::ShareLinkContent Link(const std::string& description) {
  return {ServiceAddresses::SharePage(), FacebookLeaderboardPannel::SHARE_TITLE, description,
          ServiceAddresses::SharePicture()};
}

}  // namespace

// True once a full 24 hours have passed since lastShareTime: after a share at 10:00 it turns true
// at 10:00 the next day, not at midnight.
bool FacebookLeaderboardPannel::FacebookShareShouldReward() const {
  const auto now = platform::WallClock::Current().Now();
  return now - lastShareTime >= std::chrono::hours(24);
}

void FacebookLeaderboardPannel::NotifyShareButtonClicked() {
  if (!IsLoggedIn()) {
    AskToLogIn();
    return;
  }
  const std::string description = "I am playing in Brimvale at level " +
                                  std::to_string(UserManager::GetInstance()->Stage()) +
                                  ". Come and play with me!";
  // The result comes back through a callback, so the lambda carries its own reference and tests it
  // before calling into the panel.
  platform::Ref<FacebookLeaderboardPannel> self(this);
  Sdk()->ShareLink(Link(description), [self](const platform::ShareResult& result) {
    if (self) self->FacebookShareCallback(result);
  });
}

void FacebookLeaderboardPannel::FacebookShareCallback(const platform::ShareResult& result) {
  if (result.cancelled || !result.error.empty()) {
    Log("ShareLink Error: " + (result.cancelled ? std::string("cancelled") : result.error));
    return;
  }
  if (!result.postId.empty()) {
    Log("ShareLink posted");
    return;
  }
  Log("ShareLink success!");
  // The time moves only when the 24 hours have run out. A second share eight hours after the first
  // leaves it alone, so the wait still counts from the first.
  if (FacebookShareShouldReward()) {
    lastShareTime = platform::WallClock::Current().Now();
    ShareManager::WriteTime(LAST_SHARE_TIME_RECORD, lastShareTime);
  }
}

void FacebookLeaderboardPannel::NotifyShareDailyLife() {
  if (!IsLoggedIn()) {
    AskToLogIn();
    return;
  }
  platform::Ref<FacebookLeaderboardPannel> self(this);
  Sdk()->ShareLink(Link(DAILY_SHARE_DESCRIPTION), [self](const platform::ShareResult& result) {
    if (self) self->DailyShareCallback(result);
  });
}

void FacebookLeaderboardPannel::DailyShareCallback(const platform::ShareResult& result) {
  if (result.cancelled || !result.error.empty()) {
    Warn("Share failed. Check again or try later.");
    return;
  }
  ShareManager* share = ShareManager::GetInstance();
  if (share == nullptr) return;
  // Refresh runs before the readiness test. The free continue and the new share time go together,
  // so a share that finds no reward ready changes neither.
  share->Refresh();
  if (share->IsShareReady()) {
    share->StartFreeContinue();
    share->UpdateShareTime();
    Warn("Share succeed, you can continue your game free now. Have FUN!");
  } else {
    Warn("You have claimed you share reward today. Try tomorrow!");
  }
}

void FacebookLeaderboardPannel::NotifyInviteRewardButtonClick() {
  ButtonCalls::Click();
  InviteFriendsNonPlay();
}

void FacebookLeaderboardPannel::InviteFriendsNonPlay() {
  if (!IsLoggedIn()) AskToLogIn();
}

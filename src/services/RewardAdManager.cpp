/*
 * Shows one reward video at a time and pays for it when it finishes. Ask stores what to pay and
 * ShowRewardVideo picks a network, AdMob first and the second as fallback. The outcome comes back
 * through HandleRewardVideoComplete, which calls Grant, or HandleRewardVideoEnded, which pays
 * nothing. _showUnderWay spans the whole path and guards the stored purpose and number.
 */
#include "services/RewardAdManager.h"

#include "board/GameEngine.h"
#include "platform/services/Log.h"
#include "player/LifeManager.h"
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "sound/MusicManager.h"
#include "ui/windows/MessageWindow.h"

RewardAdManager* RewardAdManager::instance_ = nullptr;

namespace {

void Log(const std::string& text) { platform::Log::Write("RewardAd ", text); }

// Folds a missing manager, an unsupported network and an unset one into null, so callers test one
// pointer. The manager keeps ownership.
SecondAdNetwork* Second() {
  AdBannerManager* ads = AdBannerManager::GetInstance();
  return ads != nullptr && ads->SecondSupported() ? ads->secondNetwork.get() : nullptr;
}

}  // namespace

RewardAdManager::~RewardAdManager() {
  if (instance_ == this) instance_ = nullptr;
}

void RewardAdManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void RewardAdManager::Start() {
  instance_ = this;
  if (SecondAdNetwork* second = Second()) second->Load(PLACEMENT);
}

bool RewardAdManager::IsRewardVideoReady() {
  AdBannerManager* ads = AdBannerManager::GetInstance();
  if (SecondAdNetwork* second = Second(); second != nullptr && second->IsReady(PLACEMENT))
    return true;
  if (ads != nullptr && ads->admobRewardLoaded) return true;
  // Asking has a side effect: when neither network has a video, an AdMob one is requested, so a
  // later call may find it ready.
  if (ads != nullptr) ads->RequestAdmobRewardVideo();
  return false;
}

void RewardAdManager::Ask(int purpose, int number) {
  // One video at a time: a second ask would change what the first pays.
  if (_showUnderWay) {
    Log("a video is on screen; ask ignored");
    return;
  }
  _rewardPurpose = purpose;
  _rewardNumber = number;
  ShowRewardVideo();
}

void RewardAdManager::ShowRewardVideo() {
  if (_showUnderWay) return;
  AdBannerManager* ads = AdBannerManager::GetInstance();
  if (ads == nullptr) return;
  if (ads->admobRewardLoaded) {
    _showUnderWay = true;
    ads->ShowAdmobRewardVideo();
    return;
  }
  // Requests an AdMob video for a later ask, even when the second network can serve this one.
  ads->RequestAdmobRewardVideo();
  SecondAdNetwork* second = Second();
  if (second == nullptr || !second->IsReady(PLACEMENT)) return;
  ads->ShowAdsOut();
  // Set before Show, since HandleRewardVideoComplete grants nothing without it, even if the answer
  // came during the call.
  _showUnderWay = true;
  // Each show on the second network takes a new number. If show 3 answers when _showId is already
  // 4, the answer is ignored and cannot pay for the newer video.
  const int id = ++_showId;
  platform::Ref<RewardAdManager> self(this);
  second->Show(PLACEMENT, [self, id](SecondAdNetwork::ShowResult result) {
    RewardAdManager* me = self.get();
    if (me == nullptr) return;
    if (id != me->_showId || !me->_showUnderWay) {
      Log("an answer for an earlier video; nothing granted");
      return;
    }
    switch (result) {
      case SecondAdNetwork::ShowResult::Failed:
        Log("The ad failed to be shown.");
        me->HandleRewardVideoEnded();
        break;
      case SecondAdNetwork::ShowResult::Skipped:
        Log("The ad was skipped before reaching the end.");
        me->HandleRewardVideoEnded();
        break;
      case SecondAdNetwork::ShowResult::Finished:
        Log("The ad was successfully shown.");
        me->HandleRewardVideoComplete();
        break;
    }
    // Loads the next video whatever the result was, looking the network up again because time has
    // passed since the show.
    if (SecondAdNetwork* s = Second()) s->Load(PLACEMENT);
  });
}

void RewardAdManager::HandleRewardVideoEnded() { _showUnderWay = false; }

void RewardAdManager::HandleRewardVideoComplete() {
  if (!_showUnderWay) {
    Log("a finish with no video under way; nothing granted");
    return;
  }
  // Cleared before Grant, so a repeated finish stops at the test above and the reward is paid
  // once.
  _showUnderWay = false;
  Grant();
}

void RewardAdManager::Grant() {
  MessageWindow* mw = MessageWindow::GetInstance();
  switch (_rewardPurpose) {
    case REWARD_PURPOSE_PLAYON: {
      // The stage may have been given up while the video ran: a play-on
      // then has no failed stage to go on with.
      GameEngine* engine = GameEngine::GetInstance();
      // Returns before anything is touched: no sound, no resume and no added time.
      if (mw == nullptr || !mw->IsStageFailedOpen() || engine == nullptr) {
        Log("the stage-failed window is closed; no play-on");
        return;
      }
      if (MusicManager* music = MusicManager::GetInstance()) music->PlaySE(19, 100, 2);
      mw->StageFailedClose();
      engine->GameResume();
      engine->AddTime(PLAY_ON_SECONDS);
      engine->CheckViewWindowMoving();
      engine->NotifyGamePlayOn();
      break;
    }
    case REWARD_PURPOSE_LIFE: {
      if (LifeManager* lives = LifeManager::GetInstance()) {
        // One AddLife call per life: 3 makes three calls, zero or less makes none.
        for (int i = 0; i < _rewardNumber; ++i) lives->AddLife();
      }
      if (mw != nullptr) mw->ShowWarning(std::to_string(_rewardNumber) + " life added!");
      break;
    }
    case REWARD_PURPOSE_COINS: {
      if (UserManager* user = UserManager::GetInstance()) user->AddCorns(_rewardNumber);
      if (mw != nullptr) mw->ShowWarning(std::to_string(_rewardNumber) + " coins rewarded!");
      break;
    }
    // An unknown purpose pays nothing.
    default:
      break;
  }
}

/*
 * Handles the free-coins window's buttons and the rewarded-video buttons. The video buttons share
 * a base class: Check stores the answer of the virtual Usable in _enabled, press and click read
 * that stored answer, and Ask lets each kind request its own reward. Start tests once and Update
 * repeats the test at the button's frame gap.
 */
#include "ui/windows/FreeCoinsButtons.h"

#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "services/RewardAdManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"

using ButtonCalls::Click;

void FreeCoinsButtonClickScript::OnClick() {
  Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowFreeCoinsWindow();
}

void CloseVoskWindowButtonScript::OnClick() {
  Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseFreeCoinsWindow();
}

void VoskButtonClickScript::OnClick() { Click(); }

void VideoAdsBonusButton::Start() {
  if (!buttonSprite) buttonSprite = GetComponent<platform::Sprite>();
  Check();
  // A button that starts usable shows so; one greyed keeps its grey until
  // pressed, even when a later test finds a video.
  Tint(_enabled ? 1.0f : 0.7f);
}

void VideoAdsBonusButton::Update() {
  // A gap of 0 must leave here, as the remainder below would divide by zero.
  if (loopGap_ <= 0) return;
  ++_frameIndex;
  // The count goes up first, so with a gap of 900 the first retest comes on the 900th update.
  if (_frameIndex % loopGap_ == 0) {
    const bool was = _enabled;
    Check();
    if (was && !_enabled) Tint(0.7f);
  }
}

bool VideoAdsBonusButton::Usable() const {
  RewardAdManager* ads = RewardAdManager::GetInstance();
  return ads != nullptr && ads->IsRewardVideoReady();
}

void VideoAdsBonusButton::Check() { _enabled = Usable(); }

void VideoAdsBonusButton::Tint(float grey) {
  if (buttonSprite) buttonSprite->color = platform::Color(grey, grey, grey, 1.0f);
}

void VideoAdsBonusButton::OnPress(bool pressed) {
  if (!_enabled) return;
  Tint(pressed ? 0.7f : 1.0f);
}

void VideoAdsBonusButton::OnClick() {
  if (!_enabled) return;
  Click();
  Ask();
}

bool VideoAdsCoinsBonusButton::Usable() const {
  GameEngine* engine = GameEngine::GetInstance();
  // The flag can block the button only when an engine exists; without one, a ready video is
  // enough.
  return VideoAdsBonusButton::Usable() && !(engine != nullptr && engine->VideoAdsBonusFlag());
}

void VideoAdsCoinsBonusButton::Ask() {
  if (RewardAdManager* ads = RewardAdManager::GetInstance()) ads->ShowRewardVideoForCoins(100);
}

void VideoAdsLifeBonusButton::Ask() {
  if (RewardAdManager* ads = RewardAdManager::GetInstance()) ads->ShowRewardVideoForLife(1);
}

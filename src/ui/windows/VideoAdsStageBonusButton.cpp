/*
 * Offers a rewarded video for 60 more seconds of play, and keeps the once-per-stage lock as a flag
 * on the engine rather than on the button itself.
 */
#include "ui/windows/VideoAdsStageBonusButton.h"

#include "board/GameEngine.h"
#include "platform/widgets/Sprite.h"
#include "services/RewardAdManager.h"

void VideoAdsStageBonusButton::Start() {
  VideoAdsBonusButton::Start();
  // The icon and the label grey with the button.
  const float grey = Enabled() ? 1.0f : 0.7f;
  for (platform::Sprite* s : {adsIconSprite.get(), buttonLabelSprite.get()}) {
    if (s != nullptr) s->color = platform::Color(grey, grey, grey, 1.0f);
  }
}

// With no engine the flag counts as unset, and the base test alone decides.
bool VideoAdsStageBonusButton::Usable() const {
  GameEngine* engine = GameEngine::GetInstance();
  return VideoAdsBonusButton::Usable() && !(engine != nullptr && engine->VideoAdsBonusFlag());
}

void VideoAdsStageBonusButton::Ask() {
  if (RewardAdManager* ads = RewardAdManager::GetInstance()) ads->ShowRewardVideoForPlayOn(60);
  if (GameEngine* engine = GameEngine::GetInstance()) engine->SetVideoAdsBonusFlag(true);
}

#pragma once

#include "platform/scene/Object.h"
#include "ui/windows/FreeCoinsButtons.h"

namespace platform {
class Sprite;
}

// On the stage-failed window: 60 more seconds for a video, once per stage.
// Tested only when made; its click takes the stage's play-on video whether
// or not a video then shows.
class VideoAdsStageBonusButton : public VideoAdsBonusButton {
 public:
  VideoAdsStageBonusButton() : VideoAdsBonusButton(0) {}
  void Start() override;

  platform::Ref<platform::Sprite> adsIconSprite;
  platform::Ref<platform::Sprite> buttonLabelSprite;

 protected:
  bool Usable() const override;
  void Ask() override;
};

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}

// Opens the free-coins window.
class FreeCoinsButtonClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Closes the free-coins window.
class CloseVoskWindowButtonScript : public platform::Behaviour {
 public:
  void OnClick() override;
};

// The maker's button: its click sound only.
class VoskButtonClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};

// A button that asks for a rewarded video. It is usable only while a video
// is ready (tested when made and then every gap frames, or only when made
// with a gap of 0); greyed otherwise, it ignores presses and clicks.
class VideoAdsBonusButton : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  void OnPress(bool pressed) override;
  void OnClick() override;

  bool Enabled() const { return _enabled; }

  platform::Ref<platform::Sprite> buttonSprite;

 protected:
  explicit VideoAdsBonusButton(int loopGap) : loopGap_(loopGap) {}
  virtual bool Usable() const;
  virtual void Ask() = 0;

 private:
  void Check();
  void Tint(float grey);

  int loopGap_;
  bool _enabled = false;
  int _frameIndex = 0;
};

// 100 coins for a video; not after the stage's play-on video was taken.
class VideoAdsCoinsBonusButton : public VideoAdsBonusButton {
 public:
  static constexpr int LOOP_GAP = 900;
  VideoAdsCoinsBonusButton() : VideoAdsBonusButton(LOOP_GAP) {}

 protected:
  bool Usable() const override;
  void Ask() override;
};

// One life for a video.
class VideoAdsLifeBonusButton : public VideoAdsBonusButton {
 public:
  static constexpr int LOOP_GAP = 100;
  VideoAdsLifeBonusButton() : VideoAdsBonusButton(LOOP_GAP) {}

 protected:
  void Ask() override;
};

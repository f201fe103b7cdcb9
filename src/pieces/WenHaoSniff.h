#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}  // namespace platform

// A question-mark pointer that bobs five units up and down while switched on.
class WenHaoSniff : public platform::Behaviour {
 public:
  void Start() override;
  void Sniff(bool f);
  void MoveUpFinish();
  void MoveDownFinish();
  // Breathing between two scales; it runs on regardless of Sniff.
  void FadeInFinish();
  void FadeOutFinish();

  float tweenTime = 0.2f;
  platform::Ref<platform::Sprite> _sprite;
  float rotateSpeed = 100.0f;
  platform::Vec3 scaleMin{120, 84, 1};
  platform::Vec3 scaleMax{130, 91, 1};
  platform::Vec3 origPosition;
  bool sniff = false;
};

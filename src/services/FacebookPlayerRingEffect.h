#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Sprite.h"

// The ring under the player's avatar: it fades fast, then slowly, while it
// grows, and starts over at full strength and its own size.
class FacebookPlayerRingEffect : public platform::Behaviour {
 public:
  static constexpr float ALPHA_INIT_STEP = 0.15f;
  static constexpr float ALPHA_MIN_STEP = 0.02f;
  static constexpr float ALPHA_MAGIC = 0.4f;
  static constexpr float SCALE_STEP = 1.015f;

  void Start() override;
  void Update() override;
  // The pulse only changes how the ring looks: frames while it can be seen.
  double NextUpdateIn() const override;
  // It fades and grows its own ring, nothing else.
  bool DrawsOnlyItsObject() const override { return true; }

  platform::Ref<platform::Sprite> sprite;
  float alphaStep = ALPHA_INIT_STEP;

 private:
  void Restart();
};

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Sprite.h"

// The dimmed mask behind a popup: one of five mask pictures at random,
// faded in to 70 % opacity.
class PopWindowMaskSprite : public platform::Behaviour {
 public:
  static constexpr float ALPHA_SPEED = 3.33f;
  static constexpr float ALPHA_MAX = 0.7f;

  void Awake() override;
  void Start() override;
  void Update() override;
  double NextUpdateIn() const override { return _showFlag || _hideFlag ? 0.0 : kAtRest; }

  bool ShowFlag() const { return _showFlag; }
  bool HideFlag() const { return _hideFlag; }

  platform::Ref<platform::Sprite> _sprite;

 private:
  bool _showFlag = true;
  bool _hideFlag = true;
};

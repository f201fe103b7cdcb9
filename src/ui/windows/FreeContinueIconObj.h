#pragma once

#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

// The continue price, or the free continue's countdown while it runs. It
// holds still while its window is closing.
class FreeContinueIconObj : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // Follows the share countdown, whose manager wakes each second.
  double NextUpdateIn() const override { return kAtRest; }

  platform::Ref<platform::Sprite> _sprite;
  platform::Ref<platform::Sprite> _cornsSprite;
  platform::Ref<platform::Label> _priceLabel;
  platform::Ref<platform::Label> _timeLabel;

  // Whether the free continue of the daily share runs, and its time left
  // as text; none: it does not run.
  std::function<bool()> isFreeContinue;
  std::function<std::string()> freeContinueTimeString;

  void OnCloned(const platform::CloneMap& map) override;
};

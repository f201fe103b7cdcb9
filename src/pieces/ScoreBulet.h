#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}  // namespace platform

// The coins a coin-score bullet carries, shown on its child "ScoreLabel";
// the object shrinks by 1% every step.
class ScoreBulet : public platform::Behaviour {
 public:
  static constexpr float SCALE_STEP = 0.99f;

  void Start() override;
  void Update() override;
  void SetScore(int score) { _score = score; }
  int GetScore() const { return _score; }

  int _score = 0;
  platform::Ref<platform::Label> _scoreLabel;
  float scaleFactor = 0.99f;
};

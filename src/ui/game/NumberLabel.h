#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
}

// The score label that counts up (or down) to its target instead of
// jumping; every counting step refreshes the banner's stars.
class NumberLabel : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  double NextUpdateIn() const override { return _number == _targetNumber ? kAtRest : 0.0; }

  void SetNumber(int n) {
    _targetNumber = n;
    WakeUp();
  }
  void SetNumberIm(int n);
  int Number() const { return _number; }
  int TargetNumber() const { return _targetNumber; }

 private:
  void Show();

  int _number = 0;
  int _targetNumber = 0;
  platform::Ref<platform::Label> _label;
  // The number last written to which label; only this writes it.
  platform::Ref<platform::Label> _shownLabel;
  int _shownNumber = 0;
};

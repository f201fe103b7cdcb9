#pragma once

#include "platform/scene/Behaviour.h"

// The hammer cursor of the board: it swings between 90 and 0 degrees for as
// long as it exists. Hammer mode sets it over the aimed cell and parks it
// out of sight when it ends.
class ChuiScript : public platform::Behaviour {
 public:
  static ChuiScript* GetInstance() { return _instance; }
  static ChuiScript* _instance;

  void Start() override;
  void OnDestroy() override;
  void RotationFadeInComplete();
  void RotationFadeOutComplete();

  float tweenTime = 0.2f;
};

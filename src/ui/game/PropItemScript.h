#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}

// The button of one prop of the bottom banner; its two lights show the prop
// armed.
class PropItemScript : public platform::Behaviour {
 public:
  void OnEnable() override;
  void OnClick() override;
  void EnableFocus();
  void DisableFocus();

  int __index = 1;
  platform::Ref<platform::Sprite> light1Sprite;
  platform::Ref<platform::Sprite> light2Sprite;

 private:
  void FindLights();
  void SetLights(float alpha);
};

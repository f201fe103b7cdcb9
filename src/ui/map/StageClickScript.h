#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

// One stage button of the map ("Stage17" is stage 17): invisible while
// locked; clicked, it selects the stage and opens its description window.
class StageClickScript : public platform::Behaviour {
 public:
  void Start() override;
  void OnPress(bool pressed) override;
  void OnClick() override;

  void UpdateStatus();
  int Stage() const { return _stage; }
  bool Locked() const { return _locked; }
  int Stars() const { return _stars; }

  int _stage = 1;
  platform::Ref<platform::Sprite> _sprite;
  platform::Ref<platform::Label> _label;
  bool _locked = true;
  int _stars = 0;

 private:
  void ShowStars();
};

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

// The stage description window shown before a stage: the stage's number
// and the stars already earned there.
class StageDescPanel : public platform::Behaviour {
 public:
  static StageDescPanel* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void OnDestroy() override;
  void PanelPreload() {}

  platform::Ref<platform::Sprite> _star1;
  platform::Ref<platform::Sprite> _star2;
  platform::Ref<platform::Sprite> _star3;

 private:
  static StageDescPanel* _instance;
};

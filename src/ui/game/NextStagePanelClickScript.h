#pragma once

#include "platform/scene/Behaviour.h"

// A second click target on the next-stage panel, with the same rule as the
// panel's own: one click starts the stage, none while one is in play.
class NextStagePanelClickScript : public platform::Behaviour {
 public:
  static NextStagePanelClickScript* GetInstance() { return _instance; }

  void OnEnable() override;
  void OnDestroy() override;
  void OnClick() override;

  bool Ready() const { return _ready; }
  void SetReady(bool ready) { _ready = ready; }

 private:
  static NextStagePanelClickScript* _instance;
  bool _ready = true;
};

#pragma once

#include "platform/scene/Behaviour.h"

// The next-stage panel's click: starts the stage once, unless one is
// already in play. It also shows the stage as chapter and place.
class NextStageClick : public platform::Behaviour {
 public:
  static NextStageClick* GetInstance() { return _instance; }

  void OnEnable() override;
  void OnDestroy() override;
  void OnClick() override;

  bool Ready() const { return _ready; }
  void SetReady(bool ready);
  // Eight stages a chapter: "Number1" shows the chapter, "Number2" the place.
  void SetStage(int stage);

 private:
  static NextStageClick* _instance;
  bool _ready = true;
};

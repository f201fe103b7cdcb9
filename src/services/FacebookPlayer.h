#pragma once

#include "platform/scene/Behaviour.h"

// The player's avatar on the stage map. Until the social features exist it
// only remembers the stage it was sent to.
class FacebookPlayer : public platform::Behaviour {
 public:
  ~FacebookPlayer() override;

  static FacebookPlayer* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }

  void Start() override { instance_ = this; }
  void OnDestroy() override;

  virtual void GotoStage(int stage) { _stage = stage; }
  int CurrentStage() const { return _stage; }

 private:
  static FacebookPlayer* instance_;
  int _stage = 0;
};

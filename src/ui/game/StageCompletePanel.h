#pragma once

#include "platform/scene/Behaviour.h"

// The big "stage complete" title: drops in at triple size, flies up after
// half a second and shrinks to its own size.
class StageCompletePanel : public platform::Behaviour {
 public:
  static constexpr int LAST_FRAME = 30;
  static constexpr int FLY_FRAME = 30;
  static constexpr float SCALE_FACTOR = 3.0f;

  static StageCompletePanel* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Show(bool show);

  bool _show = false;
  int frameIndex = 0;
  platform::Vec3 origPostion;
  platform::Vec3 targetPosition;

 private:
  static StageCompletePanel* _instance;
};

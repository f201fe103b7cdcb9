#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

// The stage map's view: keeps the bar of top objects pinned 50 units below
// the top edge of the screen wherever the view stands.
class MainView : public platform::Behaviour {
 public:
  static constexpr float HIDE_OFFSET_X = 800.0f;

  static MainView* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void OnDestroy() override;

  void ResetPos();
  void ShowStageView();
  void HideStageView();
  void HideStageViewIM();
  bool IsStageViewShow() const { return stageViewShow; }

  platform::Ref<platform::GameObject> topObjs;
  platform::Vec3 origPosTop;
  bool stageViewShow = false;
  platform::Ref<platform::GameObject> wrapperObj;
  float tweenTime = 0.66f;

 private:
  static MainView* _instance;
};

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

// The title view; it keeps its Facebook button for the social features.
class SplashView : public platform::Behaviour {
 public:
  static SplashView* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void OnDestroy() override;

  platform::Ref<platform::GameObject> facebookLoginButton;

 private:
  static SplashView* _instance;
};

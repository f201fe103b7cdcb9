#pragma once

#include "platform/scene/Behaviour.h"

// The in-game window; the system menu it once carried is gone, so showing
// that panel does nothing.
class GameWindow : public platform::Behaviour {
 public:
  static GameWindow* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  ~GameWindow() override;
  void Start() override;
  void OnDestroy() override;

  void DisplaySystemMenuPanel(bool show) { (void)show; }

 private:
  static GameWindow* _instance;
};

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

// The menus' pause window: a plain copy of its template, opened beside the
// template rather than through the window manager, so it has no entrance
// and pauses nothing by itself.
class PauseWindow : public platform::Behaviour {
 public:
  static PauseWindow* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  // A host object under `parent` with this behaviour and its template.
  static PauseWindow* Build(platform::GameObject* parent);

  void Start() override;
  void OnDestroy() override;

  // Replaces any open copy with a fresh one.
  void Show();
  void Hide();
  bool IsShown() const { return static_cast<bool>(_currentWindow); }
  // What its continue button does: the window goes, the game view's pause
  // panel slides away, and a board paused only by this window goes on.
  void Continue();

  // Set by the scene; kept inactive, the copies are activated.
  platform::Ref<platform::GameObject> pauseWindowTemplate;
  platform::Ref<platform::GameObject> _currentWindow;

 private:
  static PauseWindow* _instance;
};

/*
 * Holds the view numbers, the scene's view objects and the state of the change in progress behind
 * one shared instance. Callers ask for a view by number through ShowView; the two fade callbacks
 * are public but are driven by the mask's tweens. The view references should be set before Start,
 * since that parks the views and shows the splash view at once.
 */
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Camera.h"

// Switches between the full-screen views: fades the black mask in, parks
// every view, shows the one asked for and fades the mask out again.
class UIManager : public platform::Behaviour {
 public:
  static constexpr int VIEW_MAIN = 1;
  static constexpr int VIEW_GAME = 2;
  static constexpr int VIEW_CHART = 3;
  static constexpr int VIEW_ABOUT = 4;
  static constexpr int VIEW_STORE = 5;
  static constexpr int VIEW_BOOST = 6;
  static constexpr int VIEW_CHAPTER = 7;
  static constexpr int VIEW_STAGE_PASS = 8;
  static constexpr int VIEW_GLOBAL_SCORES = 9;
  static constexpr int VIEW_MORE_APP = 10;
  static constexpr int VIEW_GAME_OVER = 11;
  static constexpr int VIEW_STAGE = 12;
  static constexpr int VIEW_SPLASH = 13;

  static UIManager* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void OnDestroy() override;

  void ShowView(int viewIndex);
  void ShowViewEx(int viewIndex);
  // Changes as soon as ShowView is called, while the old view is still on screen.
  int CurrentView() const { return _pendingView; }
  // From a change of view until its mask has faded out again.
  bool Fading() const { return _fading; }
  // Null until Start finds the "Camera" child of the UI root; both getters then return the same
  // camera.
  platform::Camera* GetCamera() const { return _camera.get(); }
  platform::Camera* GetUICamera() const { return _uiCamera.get(); }
  void OnCameraFadeInComplete();
  void OnCameraFadeOutComplete();
  void OnGameTweenComplete();
  bool NewGameFlag() const { return newGameFlag; }
  void SetNewGameFlag(bool v) { newGameFlag = v; }

  // Views set by the scene; an unset one is skipped.
  platform::Ref<platform::GameObject> _mainView;
  platform::Ref<platform::GameObject> _aboutView;
  platform::Ref<platform::GameObject> _stageView;
  platform::Ref<platform::GameObject> _gameView;
  platform::Ref<platform::GameObject> _boostView;
  platform::Ref<platform::GameObject> _chapterView;
  platform::Ref<platform::GameObject> _stagePassView;
  platform::Ref<platform::GameObject> _globalScoresView;
  platform::Ref<platform::GameObject> _moreAppView;
  platform::Ref<platform::GameObject> _gameOverView;
  platform::Ref<platform::GameObject> _splashView;
  platform::Ref<platform::GameObject> _cameraMask;

  // Time of one fade. ShowView runs two in turn, so a full change takes 2.0 at the default, while
  // ShowViewEx alone takes 1.0.
  float _cameraFadeTweenTime = 1.0f;
  float tweenTime = 0.0f;
  int _pendingView = VIEW_SPLASH;
  int _currentWindowState = 0;
  platform::Ref<platform::GameObject> _uiRoot;
  platform::Ref<platform::Camera> _camera;
  platform::Ref<platform::Camera> _uiCamera;
  bool newGameFlag = true;

 private:
  void HideAllViews();

  // Set by both ShowView and ShowViewEx, so it stays true across the two fades.
  bool _fading = false;

  static UIManager* _instance;
};

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Camera.h"

// Fits the 640 x 960 design area and the board to the device's screen. Sits
// on the UI root object "UI2DRoot", whose child "Camera" is the UI camera.
// The root is scaled by 2 / manual height, so the camera's size counts in
// screens rather than design units.
class MyUIRoot : public platform::Behaviour {
 public:
  // The board's nine rows leave a band under the top banner for the stage's
  // name and one over the bottom banner for the tips.
  static constexpr float GAME_PANEL_SCALE = 0.85f;
  static constexpr float GAME_PANEL_X = 48.0f;
  static constexpr float GAME_PANEL_Y = 46.0f;
  static constexpr float GAME_ENGINE_Y_OFFSET = -740.0f;
  static constexpr float GAME_ENGINE_Y_OFFSET_AD = -655.0f;
  static constexpr int EDITOR_TEST_SCREEN_WIDTH = 1080;
  static constexpr int EDITOR_TEST_SCREEN_HEIGHT = 2160;

  static MyUIRoot* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void OnDestroy() override;
  // A window resized, or turned fullscreen and back, refits at once.
  void Update() override;
  // The screen's size changes only with the window, which runs the frames
  // after it.
  double NextUpdateIn() const override;

  // Spare height of tall screens, in design units, by which views and the
  // game's banners are raised.
  static int GetMagicHeight();
  static int MagicHeightFor(int screenWidth, int screenHeight, bool adBanner);
  // The UI camera's orthographic size: max(640 / W, 960 / H).
  static float UICameraSize();
  static float CameraSizeFor(int screenWidth, int screenHeight);

  void ResetGameEnginePos();
  void SetAutoScreenParams();
  float PixelDist() const { return pixelDist; }
  void DisplayTestText() const;

  // The UI's height in design units as the scene sets it; the fit sets it
  // to the screen height.
  int manualHeight = 960;

  platform::Ref<platform::Camera> _uiCamera;
  platform::Ref<platform::GameObject> gameEngine;
  platform::Ref<platform::GameObject> gameAnchor;
  float pixelDist = 0.0f;

 private:
  static MyUIRoot* _instance;
  // The screen size the last fit was made for.
  int _fitWidth = 0;
  int _fitHeight = 0;
};

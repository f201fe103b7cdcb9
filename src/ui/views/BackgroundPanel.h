#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Sprite.h"

// The full-screen background sprite behind the views; its tint follows the
// title, the map and the game.
class BackgroundPanel : public platform::Behaviour {
 public:
  static constexpr int STATUS_MAIN = 1;
  static constexpr int STATUS_GAME = 2;
  static constexpr int STATUS_MAP = 3;

  static BackgroundPanel* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void Update() override;
  // Frames while the backdrop fades towards its view's alpha.
  double NextUpdateIn() const override;
  void OnDestroy() override;

  void ShowMainBg();
  void ShowMapBg();
  void ShowGameBg();

  platform::Ref<platform::Sprite> _sprite;
  int status = STATUS_MAIN;
  float mainBgAlpha = 1.0f;
  float gameBgAlpha = 0.4f;
  float mapBgAlpha = 1.0f;
  float gameBgAlphaStep = 0.004f;

 private:
  void FillScreen();
  static BackgroundPanel* _instance;
};

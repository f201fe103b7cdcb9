#pragma once

#include <array>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Sprite.h"

// The scrolling stage map: 300 stage buttons under "AAATempO", the clouds
// that cover the chapters not yet reached, and scrolling to a stage within
// the map's limits.
class MapPanel : public platform::Behaviour {
 public:
  static constexpr int STAGE_NUM = 300;
  static constexpr int CLOUD_COUNT = 20;
  // The map content spans these design units.
  static constexpr float MAP_X_MIN = -500.0f;
  static constexpr float MAP_X_MAX = 2500.0f;
  static constexpr float MAP_Y_MIN = -3750.0f;
  static constexpr float MAP_Y_MAX = 750.0f;

  static MapPanel* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void OnDestroy() override;

  void GoStage(int targetStage);
  // Sizes the map's window and its scroll limits to the screen, keeping the
  // view where it was as far as the new limits allow.
  void FitToScreen();
  platform::Vec3 GetStagePosition(int targetStage) const;
  platform::Vec3 GetStagePositionEx(int targetStage) const;
  platform::Vec3 GetStagePositionEx1(int targetStage) const;
  void UpdateStageStatus(int stage);
  void UpdateAllStageStatus();
  void UpdateCloudMusk();
  // The highest stage from which cloud n (1..19) is hidden.
  static int CloudHiddenFrom(int cloud);

  int stageNum = 110;
  std::vector<platform::Ref<platform::GameObject>> stages;
  platform::Ref<platform::ClipPanel> _dragPannel;
  platform::Ref<platform::ClipPanel> mapPanel;
  platform::Ref<platform::GameObject> contentWrapperObj;
  platform::Ref<platform::GameObject> playerObj;
  platform::Ref<platform::GameObject> mapMuskObj;
  std::array<platform::Ref<platform::Sprite>, CLOUD_COUNT + 1> muskClouds;
  float yOffMin = -2088.0f;
  float yOffMax = 488.0f;
  float xOffMin = -216.0f;
  float xOffMax = 2616.0f;
  int magicMapYOffset = 0;

 private:
  void SetLimits();
  static MapPanel* _instance;
};

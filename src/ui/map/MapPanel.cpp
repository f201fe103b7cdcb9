/*
 * Collects the stage buttons and clouds from the scene by name, then scrolls by moving the panel
 * one way and its clip window the other. SetLimits turns the screen size into the range the view's
 * centre may take, and both GoStage and FitToScreen clamp to that range. The clouds follow the
 * highest stage and are brought up to date after a scroll or a stage's status change.
 */
#include "ui/map/MapPanel.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "stages/StageManager.h"
#include "ui/map/StageClickScript.h"
#include "ui/views/MyUIRoot.h"

using platform::GameObject;
using platform::Vec3;

MapPanel* MapPanel::_instance = nullptr;

namespace {

// Clouds 2k-1 and 2k go together; cloud 19 stands alone.
constexpr int kCloudStages[10] = {8, 27, 40, 53, 74, 90, 118, 142, 170, 194};

std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

// Integer division pairs the clouds: 5 and 6 both give index 2, so stage 40, and 19 gives index 9,
// so stage 194. Other numbers return -1, which any stage from 0 up would pass, so callers must
// keep to 1..19.
int MapPanel::CloudHiddenFrom(int cloud) {
  if (cloud < 1 || cloud > 19) return -1;
  return kCloudStages[(cloud - 1) / 2];
}

void MapPanel::Start() {
  // The max keeps a negative stageNum from turning into a huge size in the cast. Slots whose
  // button isn't found stay null, so users of the list test them.
  stages.assign(static_cast<std::size_t>(std::max(0, stageNum)), {});
  _instance = this;
  GameObject* temp = gameObject()->FindChild("AAATempO");
  if (temp != nullptr) {
    for (int n = 1; n <= stageNum; ++n)
      stages[n - 1] = temp->FindChild("Stage" + std::to_string(n));
    playerObj = temp->FindChild("Player-Obj");
    mapMuskObj = temp->FindChild("map-Musk");
  }
  if (!contentWrapperObj) contentWrapperObj = temp;
  mapPanel = GetComponent<platform::ClipPanel>();
  _dragPannel = mapPanel;
  if (GameObject* musk = mapMuskObj.get()) {
    for (int n = 1; n <= CLOUD_COUNT; ++n) {
      if (GameObject* cloud = musk->FindChild("muskCloud" + std::to_string(n)))
        muskClouds[n] = cloud->GetComponent<platform::Sprite>();
    }
  }
  UpdateCloudMusk();

  if (mapPanel) mapPanel->clipRange = {0.0f, 0.0f, 0.0f, 0.0f};
  // The limits and the button list must both be ready before GoStage below, which clamps with the
  // one and looks up its target in the other.
  SetLimits();
  magicMapYOffset = 0;

  GoStage(StageManager::HighestStage() + 1);
  if (contentWrapperObj)
    contentWrapperObj->SetLocalPosition({0.0f, static_cast<float>(magicMapYOffset), 0.0f});
}

// The view's centre must stay half a view inside the map's edges. With s * h = 1000, y runs from
// 500 - 3750 = -3250 to 750 - 500 = 250; with s * w = 600, x runs from 300 - 500 = -200 to 2500 -
// 300 = 2200.
void MapPanel::SetLimits() {
  const float s = MyUIRoot::UICameraSize();
  const float w = static_cast<float>(platform::Input::ScreenWidth());
  const float h = static_cast<float>(platform::Input::ScreenHeight());
  if (mapPanel) {
    mapPanel->clipRange.z = s * w;
    mapPanel->clipRange.w = s * h;
  }
  yOffMin = s * h * 0.5f + MAP_Y_MIN;
  yOffMax = MAP_Y_MAX - s * h * 0.5f;
  xOffMin = s * w * 0.5f + MAP_X_MIN;
  xOffMax = MAP_X_MAX - s * w * 0.5f;
}

void MapPanel::FitToScreen() {
  SetLimits();
  if (!mapPanel) return;
  // The view's centre is the clip window's centre; clamp it as GoStage does.
  GameObject* self = gameObject();
  float tx = mapPanel->clipRange.x, ty = mapPanel->clipRange.y;
  if (ty < yOffMin) ty = yOffMin;
  // The upper limit is tested last, so it wins if the view is larger than the map and the lower
  // limit exceeds the upper.
  if (ty > yOffMax) ty = yOffMax;
  if (tx < xOffMin) tx = xOffMin;
  if (tx > xOffMax) tx = xOffMax;
  self->SetLocalPosition({-tx, -ty, self->localPosition().z});
  mapPanel->clipRange.x = tx;
  mapPanel->clipRange.y = ty;
}

void MapPanel::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

// Targets above STAGE_NUM are cut to it, while a target below 1, beyond stageNum or without a
// button leaves the view where it is.
void MapPanel::GoStage(int targetStage) {
  targetStage = std::min(targetStage, STAGE_NUM);
  if (targetStage < 1 || targetStage > stageNum) return;
  if (targetStage > static_cast<int>(stages.size())) return;
  GameObject* button = stages[targetStage - 1].get();
  if (button == nullptr) return;
  Vec3 scale{1.0f, 1.0f, 1.0f};
  if (contentWrapperObj) scale = contentWrapperObj->localScale();
  float tx = button->localPosition().x * scale.x;
  float ty = button->localPosition().y * scale.y;
  if (ty < yOffMin) ty = yOffMin;
  if (ty > yOffMax) ty = yOffMax;
  if (tx < xOffMin) tx = xOffMin;
  if (tx > xOffMax) tx = xOffMax;
  platform::Log::Write("", "GoStage  tx,ty=[" + Num(tx) + "," + Num(ty) + "]");
  GameObject* self = gameObject();
  // Opposite moves keep the window still on the screen while the map slides beneath it. A button
  // at (300, -1000) within the limits puts the panel at (-300, 1000) and the clip centre at (300,
  // -1000).
  self->SetLocalPosition({-tx, -ty, self->localPosition().z});
  if (mapPanel) {
    mapPanel->clipRange.x = tx;
    mapPanel->clipRange.y = ty;
  }
  UpdateCloudMusk();
}

Vec3 MapPanel::GetStagePosition(int targetStage) const {
  if (targetStage < 1 || targetStage > stageNum || targetStage > static_cast<int>(stages.size()) ||
      !stages[targetStage - 1]) {
    platform::Log::Write("", "MapPanel   GetStagePosition  000");
    return {};
  }
  platform::Log::Write("", "MapPanel   GetStagePosition  enter");
  return stages[targetStage - 1]->localPosition();
}

// Adds the panel's scroll offset to the button's position: x 300 in a panel at -300 gives 0, the
// middle of the view. An unknown stage gives a default vector, as in the two sibling getters.
Vec3 MapPanel::GetStagePositionEx(int targetStage) const {
  if (targetStage < 1 || targetStage > stageNum || targetStage > static_cast<int>(stages.size()) ||
      !stages[targetStage - 1]) {
    platform::Log::Write("", "MapPanel   GetStagePosition  000");
    return {};
  }
  const Vec3 b = stages[targetStage - 1]->localPosition();
  const Vec3 p = gameObject()->localPosition();
  return {b.x + p.x, b.y + p.y, b.z};
}

Vec3 MapPanel::GetStagePositionEx1(int targetStage) const {
  if (targetStage < 1 || targetStage > stageNum || targetStage > static_cast<int>(stages.size()) ||
      !stages[targetStage - 1]) {
    platform::Log::Write("", "MapPanel   GetStagePosition  000");
    return {};
  }
  return stages[targetStage - 1]->WorldPosition();
}

void MapPanel::UpdateStageStatus(int stage) {
  if (stage < 1 || stage > STAGE_NUM) return;
  if (stage <= static_cast<int>(stages.size()) && stages[stage - 1]) {
    if (auto* click = stages[stage - 1]->GetComponent<StageClickScript>()) click->UpdateStatus();
  }
  UpdateCloudMusk();
}

void MapPanel::UpdateAllStageStatus() {
  // The loop may run past the end of the list; UpdateStageStatus checks each number against it.
  for (int n = 1; n <= STAGE_NUM; ++n) UpdateStageStatus(n);
}

// Only ever clears clouds 1 to 19, and never brings one back. At highest stage 40, clouds 1 to 6
// are clear; the last cloud stays opaque whatever the stage.
void MapPanel::UpdateCloudMusk() {
  const int h = StageManager::HighestStage();
  for (int n = 1; n <= 19; ++n) {
    if (muskClouds[n] && h >= CloudHiddenFrom(n)) muskClouds[n]->SetAlpha(0.0f);
  }
  if (muskClouds[CLOUD_COUNT]) muskClouds[CLOUD_COUNT]->SetAlpha(1.0f);
}

/*
 * Show(true) puts the panel at its original position in triple size and restarts the frame count.
 * Update then counts frames, starts the flight at FLY_FRAME and shrinks the panel over the next
 * LAST_FRAME frames. Start has to run before Show, since it records both positions.
 */
#include "ui/game/StageCompletePanel.h"

#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"
#include "sound/MusicManager.h"

StageCompletePanel* StageCompletePanel::_instance = nullptr;

void StageCompletePanel::Start() {
  _instance = this;
  origPostion = gameObject()->localPosition();
  targetPosition = origPostion + platform::Vec3{0.0f, 250.0f, 0.0f};
  gameObject()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

void StageCompletePanel::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void StageCompletePanel::Show(bool show) {
  platform::Log::Write("", std::string("stage complete show ") + (show ? "True" : "False"));
  if (!show) {
    gameObject()->SetLocalScale({0.0f, 0.0f, 0.0f});
    _show = false;
    return;
  }
  // A repeated Show(true) does not restart the animation or the sound; Show(false) has to come
  // between.
  if (_show) return;
  gameObject()->SetLocalScale({SCALE_FACTOR, SCALE_FACTOR, SCALE_FACTOR});
  gameObject()->SetLocalPosition(origPostion);
  _show = true;
  frameIndex = 0;
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_STAGE_COMPLETE, 100, 2);
}

void StageCompletePanel::Update() {
  if (!_show) return;
  ++frameIndex;
  if (frameIndex == FLY_FRAME) platform::Tween::MoveTo(gameObject(), targetPosition, 1.0f);
  if (frameIndex > FLY_FRAME && frameIndex <= FLY_FRAME + LAST_FRAME) {
    // Falls evenly from 3 to 1: frame 45 gives 2 and frame 60 gives 1, where the scale then stays.
    const float s = (static_cast<float>(frameIndex - 30) / -30.0f + 1.0f) * 2.0f + 1.0f;
    gameObject()->SetLocalScale({s, s, s});
  }
}

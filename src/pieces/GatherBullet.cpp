#include "pieces/GatherBullet.h"

#include "platform/draw/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"

using platform::GameObject;
using platform::Vec3;

void GatherBullet::Start() { _frames = 0; }

void GatherBullet::Update() {
  GameObject* self = gameObject();
  ++_frames;
  if (_frames < FLY_FRAMES) {
    _speedFacter += SPEED_FACTER_STEP;
    // Without its counter (a banner not built) it stays put and still counts.
    if (GameObject* target = targetTransform.get()) {
      Vec3 own = self->WorldPosition();
      const Vec3 to = target->WorldPosition();
      own.x += (to.x - own.x) * _speedFacter;
      own.y += (to.y - own.y) * _speedFacter;
      self->SetWorldPosition(own);
    }
    const float s = static_cast<float>(FLY_FRAMES - _frames) * 0.6f / FLY_FRAMES + 0.6f;
    self->SetLocalScale({s, s, s});
    return;
  }
  if (_frames != FLY_FRAMES) return;
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_COMBO_7, 100, 3);
  // Renamed at once: the engine's test for gathers in flight goes by name,
  // and the object itself only goes at the end of the frame.
  self->SetName("unnamed");
  platform::Destroy(self);
  StageManager::GetInstance()->AddGatherType(cubeType);
}

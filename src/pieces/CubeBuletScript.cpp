/*
 * Moves a coin object through a short rise, then an accelerating pull toward a fixed point, and
 * pays the score on frame 100. Progress is counted in Update() calls, not seconds, so the frame
 * rate sets how long it takes.
 */
#include "pieces/CubeBuletScript.h"

#include "pieces/ScoreBulet.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"

using platform::GameObject;
using platform::Vec3;

void CubeBuletScript::Start() {
  _frames = 0;
  _targetX = -275.0f;
  _targetY = 431.0f;
  WAIT_FRAMES = platform::Random::Current().RangeInclusive(10, 19);
  _targetPos = {_targetX, _targetY, gameObject()->localPosition().z};
}

void CubeBuletScript::Update() {
  GameObject* self = gameObject();
  const int n = ++_frames;
  Vec3 p = self->localPosition();
  if (n < WAIT_FRAMES) {
    p.y += 2.0f;
    self->SetLocalPosition(p);
    return;
  }
  if (n >= FLY_FRAMES) {
    if (n > FLY_FRAMES) return;  // paid already; the object goes at the frame's end
    const ScoreBulet* score = GetComponent<ScoreBulet>();
    UserManager::GetInstance()->AddCorns(score != nullptr ? score->_score : 0);
    if (MusicManager* music = MusicManager::GetInstance())
      music->PlaySE(MusicManager::SE_CLIP_CORNS, 100, 2);
    platform::Destroy(self);
    return;
  }
  // The share of the remaining distance covered grows each frame: 1% on the first homing frame, 2%
  // on the next, so the coin sets off softly and then closes in.
  _speedFacter += 0.01f;
  p.x += (_targetPos.x - p.x) * _speedFacter;
  p.y += (_targetPos.y - p.y) * _speedFacter;
  self->SetLocalPosition(p);
  // With a wait of 10, homing starts on frame 10 and the spin on frame 21.
  if (n > WAIT_FRAMES + 10) {
    Vec3 e = self->localEulerAngles();
    e.y += 26.0f;
    self->SetLocalEulerAngles(e);
  }
}

/*
 * Each moving step covers a fixed fraction of the distance left, so at the default count the
 * object slows toward its target and turns to a new one before arriving.
 */
#include "pieces/GatherItemFloat.h"

#include "platform/scene/GameObject.h"
#include "platform/services/Random.h"

void GatherItemFloat::PickTarget() {
  platform::Random& random = platform::Random::Current();
  const int rx = random.Range(-X_MAX, X_MAX);
  const int ry = random.Range(-Y_MAX, Y_MAX);
  // Measured from the starting place, not the current one, so the drift never adds up.
  targetPosition = orignalPosition + platform::Vec3(static_cast<float>(rx), static_cast<float>(ry));
}

void GatherItemFloat::Start() {
  orignalPosition = gameObject()->localPosition();
  PickTarget();
}

void GatherItemFloat::Update() {
  platform::GameObject* self = gameObject();
  ++frameIndex;
  // A count of 0 or less acts as 1, which avoids a division by zero; at 200, 10 units left give a
  // step of 0.05.
  const float frames = static_cast<float>(FLOAT_FRAME_COUNT > 0 ? FLOAT_FRAME_COUNT : 1);
  moveAmt = (targetPosition - self->localPosition()) / frames;
  const int phase = FLOAT_FRAME_COUNT > 0 ? frameIndex % FLOAT_FRAME_COUNT : 0;
  if (phase != 1) self->SetLocalPosition(self->localPosition() + moveAmt);
  if (phase == 0) PickTarget();
}

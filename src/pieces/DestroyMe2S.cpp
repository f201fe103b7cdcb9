/*
 * Counts its updates and asks for removal on the 51st.
 */
#include "pieces/DestroyMe2S.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void DestroyMe2S::Update() {
  if (++_frames > LIFE_TIME_BY_FRAME_COUNT) platform::Destroy(gameObject());
}

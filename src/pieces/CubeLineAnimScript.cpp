/*
 * Steps a sprite through numbered picture names by counting Update() calls, so the picture changes
 * on calls 4, 8, 12 and so on.
 */
#include "pieces/CubeLineAnimScript.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"

void CubeLineAnimScript::Start() { _sprite = gameObject()->GetComponent<platform::Sprite>(); }

void CubeLineAnimScript::Update() {
  ++frameIndex;
  if (frameIndex % ANIM_FRAME_PER_CLIP != 0) return;
  if (platform::Sprite* sprite = _sprite.get())
    sprite->spriteName = "CubeLine" + std::to_string(clipIndex);
  // Picture numbers start at 1, so 8 wraps to 1, not 0.
  clipIndex = clipIndex >= MAX_AMIN_CLIPS ? 1 : clipIndex + 1;
}

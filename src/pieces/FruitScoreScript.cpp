/*
 * Counts its own updates to fade a label, then destroys the object that carries it.
 */
#include "pieces/FruitScoreScript.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"

void FruitScoreScript::Start() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void FruitScoreScript::Update() {
  ++frameIndex;
  if (frameIndex > LAST_FRAME) {
    platform::Destroy(gameObject());
    return;
  }
  // Step 8 gives 1.5 - 0.5 = 1 and step 16 gives 0.5, so the label goes while still half visible.
  if (platform::Label* label = _label.get())
    label->SetAlpha(std::min(1.0f, 1.5f - 0.0625f * static_cast<float>(frameIndex)));
}

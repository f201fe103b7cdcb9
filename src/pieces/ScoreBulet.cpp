/*
 * Each step writes the score to the child label found in Start, then sets the scale outright,
 * replacing any template scale: 0.99 first, 0.9801 next.
 */
#include "pieces/ScoreBulet.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"

void ScoreBulet::Start() {
  platform::GameObject* child = gameObject()->FindChild("ScoreLabel");
  _scoreLabel = child != nullptr ? child->GetComponent<platform::Label>() : nullptr;
  scaleFactor = 0.99f;
}

void ScoreBulet::Update() {
  if (platform::Label* label = _scoreLabel.get()) label->text = std::to_string(_score);
  gameObject()->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
  scaleFactor *= SCALE_STEP;
}

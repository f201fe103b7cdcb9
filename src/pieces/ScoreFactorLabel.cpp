/*
 * Polls the engine's scoreFactor on each update, so a change needs no notification; with no label
 * or no engine the old text stays.
 */
#include "pieces/ScoreFactorLabel.h"

#include <string>

#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"

void ScoreFactorLabel::Start() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void ScoreFactorLabel::Update() {
  platform::Label* label = _label.get();
  const GameEngine* engine = GameEngine::GetInstance();
  if (label == nullptr || engine == nullptr) return;
  label->text = "x " + std::to_string(engine->scoreFactor);
}

/*
 * Each update prints the view's stage plus one, then sets the alpha of the sibling
 * "LevelComplete-Label" from that text.
 */
#include "ui/game/GameViewNextStageLabel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "ui/game/GameView.h"

void GameViewNextStageLabel::OnEnable() {
  if (!_label) _label = GetComponent<platform::Label>();
}

void GameViewNextStageLabel::Update() {
  GameView* view = GameView::GetInstance();
  if (!_label || view == nullptr) return;
  _label->text = "Stage " + std::to_string(view->Stage() + 1);
  platform::GameObject* parent = gameObject()->parent();
  platform::GameObject* caption =
      parent != nullptr ? parent->FindChild("LevelComplete-Label") : nullptr;
  // The caption is transparent only when the text is "Stage 1", that is, when view->Stage() is 0.
  if (auto* label = caption != nullptr ? caption->GetComponent<platform::Label>() : nullptr)
    label->SetAlpha(_label->text == "Stage 1" ? 0.0f : 1.0f);
}

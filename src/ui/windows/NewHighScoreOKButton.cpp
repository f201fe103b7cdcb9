/*
 * Looks the name field up afresh on each click; a missing parent, field or input leaves the name
 * empty, so the fallback covers those cases as well as an empty entry.
 */
#include "ui/windows/NewHighScoreOKButton.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/TextInput.h"
#include "ui/game/GameView.h"

void NewHighScoreOKButton::OnClick() {
  std::string name;
  if (platform::GameObject* parent = gameObject()->parent()) {
    if (platform::GameObject* field = parent->FindChild("Input")) {
      if (auto* input = field->GetComponent<platform::TextInput>()) name = input->value;
    }
  }
  if (name.empty()) name = "HIGH SCORE";
  if (GameView* view = GameView::GetInstance()) view->NewScoreInputComplete(name);
}

/*
 * Turns a click on the next-stage panel into one GameView::NextStage() call. OnClick clears _ready
 * as it goes through, so later clicks do nothing until _ready is set again. SetStage separately
 * fills the panel's two number sprites.
 */
#include "ui/game/NextStageClick.h"

#include <string>

#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"
#include "platform/widgets/Sprite.h"
#include "ui/game/GameView.h"
#include "ui/views/UIManager.h"

NextStageClick* NextStageClick::_instance = nullptr;

void NextStageClick::OnEnable() {
  // The first object enabled becomes the instance; enabling it again while it is registered leaves
  // _ready as it was.
  if (_instance == nullptr) {
    _instance = this;
    _ready = true;
  }
}

void NextStageClick::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void NextStageClick::SetReady(bool ready) {
  _ready = ready;
  platform::Log::Write("", std::string("NextStageClick   Ready=") + (ready ? "True" : "False"));
}

void NextStageClick::OnClick() {
  GameEngine* engine = GameEngine::GetInstance();
  if (engine != nullptr && engine->GameTimePlaying()) return;
  if (!_ready) return;
  // A stage is started by the panel once its view has come in, not while
  // the screen still fades (the next stage's view may be on its way).
  if (UIManager* ui = UIManager::GetInstance(); ui != nullptr && ui->Fading()) return;
  // Cleared before the call, so a further click already stops at the _ready test.
  SetReady(false);
  if (GameView* view = GameView::GetInstance()) view->NextStage();
}

// Stages count from 1: stage 8 gives chapter 1, place 8, and stage 9 gives chapter 2, place 1.
void NextStageClick::SetStage(int stage) {
  const int chapter = (stage - 1) / 8 + 1;
  // A chapter's last stage has remainder 0 but is place 8.
  const int place = stage % 8 == 0 ? 8 : stage % 8;
  if (platform::GameObject* n1 = gameObject()->FindChild("Number1")) {
    if (auto* s = n1->GetComponent<platform::Sprite>()) s->spriteName = std::to_string(chapter);
  }
  if (platform::GameObject* n2 = gameObject()->FindChild("Number2")) {
    if (auto* s = n2->GetComponent<platform::Sprite>()) s->spriteName = std::to_string(place);
  }
}

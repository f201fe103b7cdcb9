#include "ui/game/NextStagePanelClickScript.h"

#include "board/GameEngine.h"
#include "ui/game/GameView.h"

NextStagePanelClickScript* NextStagePanelClickScript::_instance = nullptr;

void NextStagePanelClickScript::OnEnable() {
  if (_instance == nullptr) {
    _instance = this;
    _ready = true;
  }
}

void NextStagePanelClickScript::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void NextStagePanelClickScript::OnClick() {
  GameEngine* engine = GameEngine::GetInstance();
  if (engine != nullptr && engine->GameTimePlaying()) return;
  if (!_ready) return;
  _ready = false;
  if (GameView* view = GameView::GetInstance()) view->NextStage();
}

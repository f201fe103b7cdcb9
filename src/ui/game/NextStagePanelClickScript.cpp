#include "ui/game/NextStagePanelClickScript.h"

#include "board/GameEngine.h"
#include "ui/game/GameView.h"
#include "ui/views/UIManager.h"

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
  // A stage is started by the panel once its view has come in, not while
  // the screen still fades (the next stage's view may be on its way).
  if (UIManager* ui = UIManager::GetInstance(); ui != nullptr && ui->Fading()) return;
  _ready = false;
  if (GameView* view = GameView::GetInstance()) view->NextStage();
}

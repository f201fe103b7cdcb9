#include "ui/game/StageTargetBannerClickScript.h"

#include "board/GameEngine.h"
#include "ui/game/GameHint.h"
#include "ui/windows/MessageWindow.h"

void StageTargetBannerClickScript::OnClick() {
  MessageWindow* windows = MessageWindow::GetInstance();
  if (windows == nullptr) return;
  // A guided step covers every piece but the ones to move until the player
  // acts; tapped away, its banner would leave the board covered for good.
  const bool guided = windows->IsTrainingWindowOn() && !windows->_timedFlag;
  windows->CloseStageTargetBanner();
  if (!guided) return;
  if (GameEngine* engine = GameEngine::GetInstance()) engine->UnCoverAllCubes();
  if (GameHint* hint = GameHint::GetInstance()) hint->Hide();
}

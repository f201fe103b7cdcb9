/*
 * A click opens the pause window only when CanPause() agrees, which asks the engine's state first
 * and then the stage manager's victory and lose checks.
 */
#include "ui/game/PauseButton.h"

#include "board/GameEngine.h"
#include "platform/services/Log.h"
#include "stages/StageManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"

bool PauseButton::CanPause() {
  GameEngine* engine = GameEngine::GetInstance();
  // No engine means no pause, and the stage checks are not reached.
  if (engine == nullptr) return false;
  if (engine->splashTime || engine->GamePendingEnd() || !engine->GameTimePlaying() ||
      engine->IsViewWindowMoving())
    return false;
  const StageManager* stages = StageManager::GetInstance();
  return !stages->CheckVictory() && !stages->CheckLose();
}

void PauseButton::OnClick() {
  platform::Log::Write("", "PauseButton  enter");
  if (!CanPause()) return;
  ButtonCalls::Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowPauseWindow();
}

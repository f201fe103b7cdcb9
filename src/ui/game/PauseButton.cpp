#include "ui/game/PauseButton.h"

#include "board/GameEngine.h"
#include "platform/services/Log.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/windows/MessageWindow.h"

bool PauseButton::CanPause() {
  GameEngine* engine = GameEngine::GetInstance();
  if (engine == nullptr) return false;
  if (engine->splashTime || engine->GamePendingEnd() || !engine->_gamePlaying ||
      engine->_viewWindowSlipping)
    return false;
  StageManager* stages = StageManager::GetInstance();
  return !stages->CheckVictory() && !stages->CheckLose();
}

void PauseButton::OnClick() {
  platform::Log::Write("PauseButton", " enter");
  if (!CanPause()) return;
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
  if (MessageWindow* window = MessageWindow::GetInstance()) window->ShowPauseWindow();
}

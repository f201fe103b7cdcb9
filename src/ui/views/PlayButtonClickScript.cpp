/*
 * Starts a new game from the title, going through a warning when there is progress to lose.
 */
#include "ui/views/PlayButtonClickScript.h"

#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void PlayButtonClickScript::OnClick() {
  Click();
  // No stage reached means nothing to lose, so the main view opens without a question.
  if (StageManager::HighestStage() <= 0) {
    Show(UIManager::VIEW_MAIN);
    return;
  }
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->ShowMessage("New Game", MessageWindow::MESSAGE_NEW_GAME_1,
                    MessageWindow::MESSAGE_WINDOW_NEW_GAME_WARNING_1);
}

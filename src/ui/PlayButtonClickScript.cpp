/*
 * With no stage reached yet, the click opens the main view at once. Otherwise it raises the
 * new-game warning first and changes no view itself.
 */
#include "ui/PlayButtonClickScript.h"

#include "progress/MusicManager.h"
#include "progress/StageManager.h"
#include "ui/ButtonCalls.h"
#include "ui/MessageWindow.h"
#include "ui/UIManager.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

void PlayButtonClickScript::OnClick() {
  Click();
  if (StageManager::HighestStage() <= 0) {
    Show(UIManager::VIEW_MAIN);
    return;
  }
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->ShowMessage("New Game", MessageWindow::MESSAGE_NEW_GAME_1,
                    MessageWindow::MESSAGE_WINDOW_NEW_GAME_WARNING_1);
}

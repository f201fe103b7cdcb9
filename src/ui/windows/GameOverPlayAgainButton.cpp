/*
 * Closes the open dialog first, then switches to the game view.
 */
#include "ui/windows/GameOverPlayAgainButton.h"

#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

void GameOverPlayAgainButton::OnClick() {
  if (MessageWindow* windows = MessageWindow::GetInstance()) windows->CloseDialog();
  if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(UIManager::VIEW_GAME);
}

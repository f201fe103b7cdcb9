/*
 * Closes the dialog, then opens the game view; a missing singleton skips only its own step.
 */
#include "ui/GameOverPlayAgainButton.h"

#include "ui/MessageWindow.h"
#include "ui/UIManager.h"

void GameOverPlayAgainButton::OnClick() {
  if (MessageWindow* windows = MessageWindow::GetInstance()) windows->CloseDialog();
  if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(UIManager::VIEW_GAME);
}

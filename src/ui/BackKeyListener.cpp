/*
 * Polls the key each frame and hands the quit question to the message window. Nothing happens
 * while the UI manager or the window is missing.
 */
#include "ui/BackKeyListener.h"

#include "platform/Input.h"
#include "ui/MessageWindow.h"
#include "ui/UIManager.h"

void BackKeyListener::Update() {
  if (!platform::Input::GetKeyDown(platform::Key::Escape)) return;
  UIManager* ui = UIManager::GetInstance();
  MessageWindow* mw = MessageWindow::GetInstance();
  if (ui == nullptr || mw == nullptr) return;
  const int view = ui->CurrentView();
  if (view != UIManager::VIEW_SPLASH && view != UIManager::VIEW_MAIN) return;
  // A message already on show must not be replaced by this one.
  if (mw->IsMessageWindowOn()) return;
  mw->ShowMessage("Quit game?", MessageWindow::MESSAGE_QUIT_GAME,
                  MessageWindow::MESSAGE_WINDOW_QUIT_GAME);
}

/*
 * Makes the shared click call, then closes the free-coins window if MessageWindow exists.
 */
#include "services/CloseVoskWindowButtonScript.h"

#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"
void CloseVoskWindowButtonScript::OnClick() {
  ButtonCalls::Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseFreeCoinsWindow();
}

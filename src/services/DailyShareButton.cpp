/*
 * Makes the shared click call, then opens the window if MessageWindow exists.
 */
#include "services/DailyShareButton.h"

#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"
void DailyShareButton::OnClick() {
  ButtonCalls::Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowDailyShareWindow();
}

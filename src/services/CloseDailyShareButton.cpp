/*
 * Makes the shared click call, then closes the window if MessageWindow exists.
 */
#include "services/CloseDailyShareButton.h"

#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"
void CloseDailyShareButton::OnClick() {
  ButtonCalls::Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseDailyShareWindow();
}

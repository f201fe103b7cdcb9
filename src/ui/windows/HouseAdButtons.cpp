/*
 * Handles two house-ad clicks: one closes the window, the other opens the store page of its own
 * packageId.
 */
#include "ui/windows/HouseAdButtons.h"

#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"

void HouseAdWindowCloseButton::OnClick() {
  ButtonCalls::Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseHouseAdWindow();
}

void HouseAdListDefaultSpriteItem::OnClick() {
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->OpenUrl("market://details?id=" + packageId);
}

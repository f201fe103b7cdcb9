/*
 * Plays the click sound and hides the message window, without carrying out what the message asked;
 * either part is skipped if its singleton is missing.
 */
#include "ui/MessageNOButton.h"

#include "platform/Log.h"
#include "progress/MusicManager.h"
#include "ui/MessageWindow.h"

void MessageNOButton::OnClick() {
  platform::Log::Write("", "MessageOKButton  enter");
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->Hide();
}

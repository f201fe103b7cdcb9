/*
 * Plays the click sound and hands over to OnMessageNO, which closes the message and can also
 * cancel a login.
 */
#include "ui/windows/MessageNOButton.h"

#include "platform/services/Log.h"
#include "sound/MusicManager.h"
#include "ui/windows/MessageWindow.h"

void MessageNOButton::OnClick() {
  platform::Log::Write("", "MessageOKButton  enter");
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->OnMessageNO();
}

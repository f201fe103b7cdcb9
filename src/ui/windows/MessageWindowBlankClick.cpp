/*
 * Logs a click on the dialogs' background and does nothing else.
 */
#include "ui/windows/MessageWindowBlankClick.h"

#include "platform/services/Log.h"

void MessageWindowBlankClick::OnClick() {
  platform::Log::Write("", "MessageWindowBlankClick  enter");
}

/*
 * A click here is only logged; the window stays open.
 */
#include "ui/MessageWindowBlankClick.h"

#include "platform/Log.h"

void MessageWindowBlankClick::OnClick() {
  platform::Log::Write("", "MessageWindowBlankClick  enter");
}

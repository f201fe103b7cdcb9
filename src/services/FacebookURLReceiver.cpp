#include "services/FacebookURLReceiver.h"

#include "platform/services/Log.h"
#include "ui/windows/MessageWindow.h"

void FacebookURLReceiver::OnReceiveFacebookURL(const std::string& uri) {
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowWarning("URI=" + uri);
  // A link can carry a token: only its length goes to the log.
  platform::Log::Write("MY_Facebook ", "URI received (" + std::to_string(uri.size()) + " bytes)");
}

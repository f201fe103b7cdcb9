#include "services/IAPConnection.h"

#include "platform/services/Log.h"
#include "ui/windows/MessageWindow.h"

std::unique_ptr<IAPConnection> IAPConnection::instance_;

IAPConnection* IAPConnection::GetInstance() {
  if (!instance_) instance_ = std::make_unique<IAPConnection>();
  return instance_.get();
}

void IAPConnection::ResetInstance() { instance_.reset(); }

void IAPConnection::SetInstance(std::unique_ptr<IAPConnection> connection) {
  instance_ = std::move(connection);
}

void IAPConnection::Buy(const std::string& productId) {
  // No billing service on this build: the purchase fails as the store's
  // failure would, and the next one may be tried at once.
  platform::Log::Write("IAPConnection", "no store for " + productId);
  _purchasing = false;
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->ShowWarning("Purchase failed! Try it later!");
}

/*
 * Polls the offer-wall service by frame count and turns its currency into coins. OnEnable
 * registers the callbacks, then asks for content and balance; Update repeats both requests at
 * their own gaps. A positive balance starts a spend of the whole amount in OnBalance, and the
 * coins are added when OnSpent confirms it. _spendInFlight ties these steps together: it holds
 * back balance queries and further spends until OnSpent or OnSpendFailed clears it.
 */
#include "services/MyTapjoyEventScript.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "player/UserManager.h"
#include "services/IAPConnection.h"
#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"

MyTapjoyEventScript* MyTapjoyEventScript::instance_ = nullptr;

namespace {

// Not owned: SetCurrent just stores the pointer, so whoever sets a service has to reset it before
// the service goes away.
OfferWallService* current_service = nullptr;

void Log(const std::string& text) { platform::Log::Write("MyAdLog ", text); }

}  // namespace

OfferWallService* OfferWallService::Current() { return current_service; }
void OfferWallService::SetCurrent(OfferWallService* service) { current_service = service; }

// The service was given the address of listener_, a member of this object, so it must be taken
// back before the member dies. registered_ keeps an object that never registered from removing
// another's listener.
MyTapjoyEventScript::~MyTapjoyEventScript() {
  if (OfferWallService* s = OfferWallService::Current(); s != nullptr && registered_)
    s->SetListener(nullptr);
  if (instance_ == this) instance_ = nullptr;
}

void MyTapjoyEventScript::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void MyTapjoyEventScript::Start() { instance_ = this; }

void MyTapjoyEventScript::Register() {
  // Callbacks hold this reference instead of a bare this, and test it on each call, so an answer
  // arriving after the object is gone is dropped.
  platform::Ref<MyTapjoyEventScript> self(this);
  listener_ = {};
  listener_.requestSucceeded = [](const std::string& p, bool available) {
    Log(" Request for " + p + " succeeded; content available: " + (available ? "yes" : "no"));
  };
  listener_.requestFailed = [](const std::string& p, const std::string& error) {
    Log(" Request for " + p + " has failed because: " + error);
  };
  listener_.contentReady = [](const std::string& p) { Log(" content ready for " + p); };
  listener_.contentShown = [](const std::string& p) { Log(" content shown for " + p); };
  listener_.contentDismissed = [self](const std::string& p) {
    Log(" content dismissed for " + p);
    if (p == PLACEMENT) {
      // Shown content is used up, so the next is requested at once instead of at the next poll.
      if (MyTapjoyEventScript* me = self.get()) me->RequestOfferwall();
    }
  };
  listener_.balanceReceived = [self](const std::string& currency, int balance) {
    if (MyTapjoyEventScript* me = self.get()) me->OnBalance(currency, balance);
  };
  listener_.balanceFailed = [](const std::string& error) {
    Log(" balance query failed: " + error);
  };
  listener_.spendResponse = [self](const std::string& currency, int spent, int balance) {
    if (MyTapjoyEventScript* me = self.get()) me->OnSpent(currency, spent, balance);
  };
  listener_.spendFailed = [self](const std::string& error) {
    if (MyTapjoyEventScript* me = self.get()) me->OnSpendFailed(error);
  };
}

void MyTapjoyEventScript::OnEnable() {
  lastFrame_ = -1;
  OfferWallService* s = OfferWallService::Current();
  if (s == nullptr) return;
  Register();
  // The listener goes in before the two requests below, because the service runs no callback
  // without one.
  s->SetListener(&listener_);
  registered_ = true;
  RequestOfferwall();
  AskBalance();
}

void MyTapjoyEventScript::OnDisable() {
  lastFrame_ = -1;
  if (OfferWallService* s = OfferWallService::Current(); s != nullptr && registered_)
    s->SetListener(nullptr);
  registered_ = false;
}

double MyTapjoyEventScript::NextUpdateIn() const {
  // Frames until the next multiple of gap, from 1 to gap. At frameIndex 170 the gaps of 180 and
  // 360 give 10 and 190, so next is 10; right after an Update since is 0, quiet is 9, and 9 / 60
  // gives 0.15 seconds.
  auto until = [this](int gap) { return gap - (frameIndex % gap + gap) % gap; };
  const std::int64_t next = std::min(until(QUERY_TAPJOY_CONNECT_FRAME_GAP), until(CURRENCY_QUERY_FRAME_GAP));
  const std::int64_t since = lastFrame_ >= 0 ? gameObject()->scene().frameCount() - lastFrame_ - 1 : 0;
  const std::int64_t quiet = next - 1 - since;
  return quiet > 0 ? static_cast<double>(quiet) / 60.0 : 0.0;
}

void MyTapjoyEventScript::Update() {
  const std::int64_t now = gameObject()->scene().frameCount();
  // Adds the frames skipped since the last run. Ten frames after frameIndex 170 this adds 9 and
  // the increment below makes 180, so the poll falls due. Frames spent disabled are not counted,
  // as lastFrame_ is then -1.
  if (lastFrame_ >= 0) frameIndex += static_cast<int>(now - lastFrame_ - 1);
  lastFrame_ = now;
  ++frameIndex;
  if (frameIndex % QUERY_TAPJOY_CONNECT_FRAME_GAP == 0) RequestOfferwall();
  if (frameIndex % CURRENCY_QUERY_FRAME_GAP == 0) AskBalance();
}

void MyTapjoyEventScript::AskBalance() {
  OfferWallService* s = OfferWallService::Current();
  if (s == nullptr || !s->IsConnected()) return;
  // A balance read while a spend is on its way still holds what is being
  // spent.
  if (_spendInFlight) return;
  s->GetCurrencyBalance();
}

void MyTapjoyEventScript::RequestOfferwall() {
  OfferWallService* s = OfferWallService::Current();
  // While unconnected, placementMade stays false, so the first request is left to a later poll.
  if (s == nullptr || !s->IsConnected()) return;
  if (!placementMade) {
    placementMade = true;
    s->RequestContent(PLACEMENT);
    return;
  }
  if (!s->IsContentReady(PLACEMENT)) s->RequestContent(PLACEMENT);
}

void MyTapjoyEventScript::ShowOfferWall() {
  OfferWallService* s = OfferWallService::Current();
  if (s == nullptr || !placementMade || !s->IsContentAvailable(PLACEMENT)) {
    if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowWarning(LOADING);
    return;
  }
  s->ShowContent(PLACEMENT);
}

void MyTapjoyEventScript::OnBalance(const std::string& currency, int balance) {
  Log(" balance of " + currency + ": " + std::to_string(balance));
  if (balance <= 0 || _spendInFlight) return;
  OfferWallService* s = OfferWallService::Current();
  if (s == nullptr) return;
  // Set before the spend is sent, so a second balance answer cannot spend the same currency again.
  _spendInFlight = true;
  _spendAmount = balance;
  s->SpendCurrency(balance);
}

void MyTapjoyEventScript::OnSpent(const std::string& currency, int spent, int balance) {
  Log(" spend response " + currency + ": spent " + std::to_string(spent) + ", left " +
      std::to_string(balance));
  // The first answer clears the flag, so a repeated one stops here and pays nothing.
  if (!_spendInFlight) {
    Log(" no spend on its way; nothing granted");
    return;
  }
  _spendInFlight = false;
  // Never more than was asked to be spent.
  const int granted = spent > _spendAmount ? _spendAmount : spent;
  _spendAmount = 0;
  if (granted <= 0) return;
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->ShowWarning("Got " + std::to_string(granted) + " coins reward from offer wall. Have Fun.");
  if (UserManager* user = UserManager::GetInstance()) user->AddCorns(granted);
}

void MyTapjoyEventScript::OnSpendFailed(const std::string& error) {
  Log(" spend failed: " + error);
  // No coins were given, so the next balance poll may find the currency still there and try again.
  _spendInFlight = false;
  _spendAmount = 0;
}

void MyTapjoyOfferwallButton::OnClick() {
  ButtonCalls::Click();
  if (MyTapjoyEventScript* wall = MyTapjoyEventScript::GetInstance()) wall->ShowOfferWall();
}

void AddCoinsButton::OnClick() {
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->PurchaseGoldCorns();
}

void ObtainCornsButton::OnClick() { IAPConnection::GetInstance()->ReadProductInfo(); }

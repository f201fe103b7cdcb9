/*
 * Turns billing client events into verified grants that are paid once per order. OnEnable and
 * Update keep the object subscribed to whichever client is current, and the first supported event
 * starts one inventory query. Purchases from the inventory, from a purchase event or from a
 * finished consume all go through Deliver, which verifies, looks the order up in the ledger,
 * marks, grants, saves and then asks for the consume. A purchase event that is refused, or a
 * failed purchase, ends in EndFailed.
 */
#include "services/MyGoogleIABEventListener.h"

#include "board/GameEngine.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "services/AppsFlyerManager.h"
#include "services/IAPConnection.h"
#include "services/PurchaseLedger.h"
#include "services/PurchaseVerifier.h"
#include "services/StoreCatalog.h"
#include "ui/windows/MessageWindow.h"

using platform::BillingPurchase;

namespace {

void Log(const std::string& text) {
  platform::Log::Write(MyGoogleIABEventListener::LOG_PREFIX, text);
}

// What the log may show of a purchase: never its token, signature or
// whole order id.
std::string Describe(const BillingPurchase& p) {
  return "productId=" + PurchaseVerifier::SafeProductId(p.productId) +
         " orderId=" + PurchaseVerifier::MaskOrderId(p.orderId) +
         " state=" + std::to_string(p.purchaseState);
}

}  // namespace

// Unsubscribes here as well, so the client keeps no pointer to a dead object if neither OnDisable
// nor OnDestroy ran. After an earlier call client_ is null and this does nothing.
MyGoogleIABEventListener::~MyGoogleIABEventListener() { Unsubscribe(); }

// With a board, the failure goes through the same PurchaseCorns call that takes grants, with
// "FAIL" in place of a result code. Without one, the purchasing flag has to be cleared and the
// warning shown here.
void MyGoogleIABEventListener::EndFailed() {
  if (GameEngine* engine = GameEngine::GetInstance()) {
    engine->PurchaseCorns("FAIL", {});
    return;
  }
  IAPConnection::GetInstance()->SetPurchasing(false);
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->ShowWarning("Purchase failed! Try it later!");
}

void MyGoogleIABEventListener::OnEnable() { Subscribe(); }
void MyGoogleIABEventListener::OnDisable() { Unsubscribe(); }
void MyGoogleIABEventListener::OnDestroy() { Unsubscribe(); }

void MyGoogleIABEventListener::Subscribe() {
  platform::BillingClient* now = platform::BillingClient::Current();
  // Update calls this each time it runs, so an unchanged client must not be subscribed to twice.
  // On a change the old client is dropped before the new one is stored, because Unsubscribe works
  // on client_.
  if (now == client_) return;
  Unsubscribe();
  client_ = now;
  if (client_ != nullptr) client_->Subscribe(this);
}

void MyGoogleIABEventListener::Unsubscribe() {
  // The client may have gone first; only the current one is still there.
  if (client_ != nullptr && client_ == platform::BillingClient::Current())
    client_->Unsubscribe(this);
  client_ = nullptr;
}

double MyGoogleIABEventListener::NextUpdateIn() const {
  // Zero asks for an update without delay: there Subscribe picks up the changed client, or Tick
  // advances the wait of the running purchase.
  if (platform::BillingClient::Current() != client_) return 0.0;
  const IAPConnection* iap = IAPConnection::GetInstance();
  return iap != nullptr && iap->Purchasing() ? 0.0 : kAtRest;
}

void MyGoogleIABEventListener::Update() {
  // A client installed after this object woke up.
  Subscribe();
  IAPConnection::GetInstance()->Tick(client_ != nullptr && client_->FlowShowing());
}

void MyGoogleIABEventListener::billingSupportedEvent() {
  Log("billingSupportedEvent");
  // Nothing in this class clears the flag, so a repeated event starts no second query. Without a
  // client it stays false, and a later event can still ask.
  if (inventoryQueried_ || client_ == nullptr) return;
  inventoryQueried_ = true;
  client_->QueryInventory(StoreCatalog::ProductIds());
}

void MyGoogleIABEventListener::billingNotSupportedEvent(const std::string& error) {
  Log("billingNotSupportedEvent: " + error);
}

void MyGoogleIABEventListener::queryInventorySucceededEvent(
    const std::vector<BillingPurchase>& purchases,
    const std::vector<platform::BillingProduct>& products) {
  Log("queryInventorySucceededEvent. total purchases: " + std::to_string(purchases.size()) +
      ", total skus: " + std::to_string(products.size()));
  for (std::size_t i = 0; i < products.size(); ++i) {
    const std::string n = std::to_string(i);
    Log(" sku[" + n + "].productId=" + products[i].productId);
    Log(" sku[" + n + "].title=" + products[i].title);
    Log(" sku[" + n + "].price=" + products[i].price);
  }
  for (const BillingPurchase& p : purchases) Deliver(p, Seen::INVENTORY);
}

void MyGoogleIABEventListener::queryInventoryFailedEvent(const std::string& error) {
  Log("queryInventoryFailedEvent: " + error);
}

void MyGoogleIABEventListener::purchaseSucceededEvent(const BillingPurchase& purchase) {
  Log("purchaseSucceededEvent: " + Describe(purchase));
  Deliver(purchase, Seen::PURCHASE_EVENT);
}

void MyGoogleIABEventListener::purchaseFailedEvent(const std::string& error, int response) {
  Log("purchaseFailedEvent: " + error + " (" + std::to_string(response) + ")");
  EndFailed();
}

void MyGoogleIABEventListener::consumePurchaseSucceededEvent(const BillingPurchase& purchase) {
  Log("consumePurchaseSucceededEvent: " + Describe(purchase));
  // A paid purchase the game never granted is still granted, though the
  // store has let it go.
  Deliver(purchase, Seen::CONSUMED);
  IAPConnection::GetInstance()->OnConsumeFinished(purchase.productId);
}

void MyGoogleIABEventListener::consumePurchaseFailedEvent(const std::string& error) {
  Log("consumePurchaseFailedEvent: " + error);
  IAPConnection::GetInstance()->OnConsumeFinished("");
}

void MyGoogleIABEventListener::Deliver(const BillingPurchase& purchase, Seen seen) {
  // Only a purchase event answers a waiting player. Inventory and consumed purchases must not
  // clear the purchasing flag or report a failure, since another purchase may be under way.
  const bool asked = seen == Seen::PURCHASE_EVENT;
  PurchaseVerifier::Verified v;
  const PurchaseVerifier::Verdict verdict = PurchaseVerifier::Verify(purchase, &v);
  if (verdict != PurchaseVerifier::Verdict::OK) {
    Log(std::string("purchase refused (") + PurchaseVerifier::Name(verdict) +
        "): " + Describe(purchase));
    if (asked) EndFailed();
    return;
  }
  const std::string masked = PurchaseVerifier::MaskOrderId(v.orderId);
  // An order granted before still reaches the consume at the end. That is how a purchase whose
  // consume failed gets consumed once a later inventory lists it again.
  if (PurchaseLedger::IsGranted(v.orderId)) {
    Log("order " + masked + " granted before");
    if (asked) IAPConnection::GetInstance()->SetPurchasing(false);
  } else {
    GameEngine* engine = GameEngine::GetInstance();
    if (engine == nullptr) {
      // Nothing can grant it now; it stays owned and is found again at the
      // next start.
      Log("order " + masked + " kept for later: no board");
      if (asked) IAPConnection::GetInstance()->SetPurchasing(false);
      return;
    }
    Log("order " + masked + " granted: " + v.product->resultCode);
    // Marked before the grant: should PurchaseCorns save the store itself, the coins cannot reach
    // the disk without the mark, which would let the order be paid again after a restart.
    PurchaseLedger::MarkGranted(v.orderId);
    engine->PurchaseCorns(v.product->resultCode, {});
    // The mark and the grant reach the disk together, before the consume.
    if (platform::SettingsStore* store = platform::SettingsStore::Current()) store->Save();
    // Sits in the branch for new orders, so an order reported several times counts as revenue
    // once.
    AppsFlyerManager::GetInstance()->TrackEvent("af_purchase",
                                                {{"af_currency", "USD"},
                                                 {"af_revenue", v.product->revenue},
                                                 {"af_quantity", "1"},
                                                 {"af_content_type", "reserve"},
                                                 {"af_content_id", v.product->productId}});
  }
  if (seen != Seen::CONSUMED && client_ != nullptr) client_->ConsumeProduct(v.product->productId);
}

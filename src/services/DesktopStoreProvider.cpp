#include "services/DesktopStoreProvider.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "services/PurchaseVerifier.h"
#include "services/StoreCatalog.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/StoreConfirmWindow.h"

using platform::BillingClient;
using platform::BillingEvents;
using platform::BillingProduct;
using platform::BillingPurchase;

namespace {

constexpr const char* kLog = "DesktopStore";

BillingPurchase FromRecord(const std::string& record, const std::string& signature) {
  BillingPurchase p;
  p.originalJson = record;
  p.signature = signature;
  const nlohmann::json j = nlohmann::json::parse(record, nullptr, false);
  if (!j.is_object()) return p;
  p.productId = j.value("productId", "");
  p.orderId = j.value("orderId", "");
  p.purchaseToken = j.value("purchaseToken", "");
  p.developerPayload = j.value("developerPayload", "");
  p.purchaseState = j.value("purchaseState", 0);
  p.purchaseTime = j.value("purchaseTime", std::int64_t{0});
  return p;
}

}  // namespace

DesktopStoreProvider::~DesktopStoreProvider() {
  if (BillingClient::Current() == this) BillingClient::SetCurrent(nullptr);
}

void DesktopStoreProvider::Awake() {
  BillingClient::SetCurrent(this);
  installed_ = true;
  if (platform::SettingsStore* store = platform::SettingsStore::Current()) {
    if (!store->FilePath().empty()) file_ = store->FilePath().parent_path() / FILE_NAME;
  }
  Load();
}

void DesktopStoreProvider::Start() {
  if (!installed_) Awake();
  Queue([this] { Raise([](BillingEvents& l) { l.billingSupportedEvent(); }); });
}

void DesktopStoreProvider::OnDestroy() {
  if (BillingClient::Current() == this) BillingClient::SetCurrent(nullptr);
  pending_.clear();
  // Its buttons call back here.
  CloseWindow();
}

void DesktopStoreProvider::Update() {
  std::vector<std::function<void()>> now;
  now.swap(pending_);
  for (auto& event : now) event();
}

void DesktopStoreProvider::Queue(std::function<void()> event) {
  pending_.push_back(std::move(event));
}

void DesktopStoreProvider::QueryInventory(const std::vector<std::string>& productIds) {
  std::vector<BillingProduct> products;
  for (const std::string& id : productIds) {
    if (const StoreProduct* p = StoreCatalog::Find(id))
      products.push_back({p->productId, p->title, p->price, p->title});
  }
  std::vector<BillingPurchase> owned = owned_;
  Queue([this, owned, products] {
    Raise([&](BillingEvents& l) { l.queryInventorySucceededEvent(owned, products); });
  });
}

void DesktopStoreProvider::PurchaseProduct(const std::string& productId,
                                           const std::string& payload) {
  auto fail = [this](std::string error, int response) {
    Queue([this, error, response] {
      Raise([&](BillingEvents& l) { l.purchaseFailedEvent(error, response); });
    });
  };
  const StoreProduct* product = StoreCatalog::Find(productId);
  if (product == nullptr) return fail("Item unavailable", RESPONSE_ITEM_UNAVAILABLE);
  if (window_) return fail("Another purchase is under way", RESPONSE_ERROR);
  for (const BillingPurchase& p : owned_) {
    if (p.productId == productId) return fail("Item already owned", RESPONSE_ITEM_ALREADY_OWNED);
  }
  MessageWindow* mw = MessageWindow::GetInstance();
  if (mw == nullptr || gameObject() == nullptr) return fail("No screen to ask on", RESPONSE_ERROR);
  flowProduct_ = productId;
  flowPayload_ = payload;
  window_ = StoreConfirmWindow::Build(
      mw->gameObject(), *product, [this] { Confirm(); }, [this] { Cancel(); });
  platform::Log::Write(kLog, "asking to buy " + productId + " for " + product->price);
}

void DesktopStoreProvider::Confirm() {
  if (!window_) return;
  CloseWindow();
  const std::string id = std::move(flowProduct_);
  flowProduct_.clear();
  if (!declineWith.empty()) {
    const std::string error = declineWith;
    declineWith.clear();
    Queue([this, error] {
      Raise([&](BillingEvents& l) { l.purchaseFailedEvent(error, RESPONSE_ERROR); });
    });
    return;
  }
  BillingPurchase p =
      MakePurchase(id, "BRV.DESK-" + NewId(16), NewId(32), BillingPurchase::STATE_PURCHASED,
                   StoreCatalog::PackageId(), StoreCatalog::SigningKey());
  // Paid: the store holds it before anyone is told.
  owned_.push_back(p);
  Persist();
  Queue([this, p] { Raise([&](BillingEvents& l) { l.purchaseSucceededEvent(p); }); });
}

void DesktopStoreProvider::Cancel() {
  if (!window_) return;
  CloseWindow();
  flowProduct_.clear();
  Queue([this] {
    Raise([](BillingEvents& l) { l.purchaseFailedEvent("User canceled", RESPONSE_USER_CANCELED); });
  });
}

void DesktopStoreProvider::CloseWindow() {
  if (platform::GameObject* w = window_.get()) platform::Destroy(w);
  window_.reset();
}

void DesktopStoreProvider::ConsumeProduct(const std::string& productId) {
  for (auto it = owned_.begin(); it != owned_.end(); ++it) {
    if (it->productId != productId) continue;
    BillingPurchase p = *it;
    owned_.erase(it);
    Persist();
    Queue([this, p] { Raise([&](BillingEvents& l) { l.consumePurchaseSucceededEvent(p); }); });
    return;
  }
  Queue(
      [this] { Raise([](BillingEvents& l) { l.consumePurchaseFailedEvent("Item not owned"); }); });
}

void DesktopStoreProvider::QueuePurchaseSucceeded(const BillingPurchase& purchase) {
  Queue([this, purchase] { Raise([&](BillingEvents& l) { l.purchaseSucceededEvent(purchase); }); });
}

BillingPurchase DesktopStoreProvider::MakePurchase(const std::string& productId,
                                                   const std::string& orderId,
                                                   const std::string& token, int state,
                                                   const std::string& packageName,
                                                   const std::string& key) {
  const std::int64_t now = platform::WallClock::Current().NowMillis();
  const nlohmann::json record = {{"orderId", orderId},     {"packageName", packageName},
                                 {"productId", productId}, {"purchaseTime", now},
                                 {"purchaseState", state}, {"developerPayload", ""},
                                 {"purchaseToken", token}};
  const std::string text = record.dump();
  return FromRecord(text, PurchaseVerifier::Sign(text, key));
}

std::string DesktopStoreProvider::NewId(int digits) {
  static const char* hex = "0123456789abcdef";
  std::random_device device;
  std::uniform_int_distribution<int> d(0, 15);
  std::string out;
  for (int i = 0; i < digits; ++i) out += hex[d(device)];
  return out;
}

void DesktopStoreProvider::Load() {
  owned_.clear();
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  std::stringstream s;
  s << in.rdbuf();
  const nlohmann::json j = nlohmann::json::parse(s.str(), nullptr, false);
  if (!j.is_object() || !j.contains("owned") || !j["owned"].is_array()) {
    platform::Log::Write(kLog, "store file unreadable; starting empty");
    return;
  }
  for (const auto& o : j["owned"]) {
    if (!o.is_object() || !o.contains("record") || !o.contains("signature") ||
        !o["record"].is_string() || !o["signature"].is_string())
      continue;
    owned_.push_back(FromRecord(o["record"].get<std::string>(), o["signature"].get<std::string>()));
  }
}

void DesktopStoreProvider::Persist() {
  if (file_.empty()) return;
  nlohmann::json owned = nlohmann::json::array();
  for (const BillingPurchase& p : owned_)
    owned.push_back({{"record", p.originalJson}, {"signature", p.signature}});
  const nlohmann::json j = {{"owned", owned}};
  // Whole or not at all: the new file replaces the old one by a rename.
  const std::filesystem::path tmp = file_.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << j.dump();
    out.flush();
    if (!out) {
      platform::Log::Write(kLog, "cannot write the store file");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file_, ec);
  if (ec) platform::Log::Write(kLog, "cannot replace the store file: " + ec.message());
}

#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/services/BillingClient.h"

namespace platform {
class GameObject;
}

// The billing client of the desktop build. A purchase shows a confirmation
// window with the pack and its price; buy makes a purchase record signed
// with the store key (a setting) and keeps it as owned, on disk, before the
// success event goes out, as a real store keeps a paid purchase whatever
// happens to the game; cancel reports a failure. Consuming lets an owned
// purchase go. Every answer is an event delivered in a later frame. It is
// also how tests drive the store to each outcome.
class DesktopStoreProvider : public platform::Behaviour, public platform::BillingClient {
 public:
  // The store's own side: the owned purchases, beside the settings store.
  static constexpr const char* FILE_NAME = "desktop_store.json";

  ~DesktopStoreProvider() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  // Frames only while answers wait to be given.
  double NextUpdateIn() const override { return pending_.empty() ? kAtRest : 0.0; }
  void OnDestroy() override;

  void QueryInventory(const std::vector<std::string>& productIds) override;
  void PurchaseProduct(const std::string& productId, const std::string& payload) override;
  void ConsumeProduct(const std::string& productId) override;
  bool FlowShowing() const override { return static_cast<bool>(window_); }

  // The confirmation window's buttons.
  void Confirm();
  void Cancel();

  // A store that declines payment: the next confirmed purchase fails with
  // this error instead (empty: it succeeds).
  std::string declineWith;
  // A success event with any record (a repeat, a forged one) as a store
  // might send it.
  void QueuePurchaseSucceeded(const platform::BillingPurchase& purchase);

  // A record as this store makes it, signed with key.
  static platform::BillingPurchase MakePurchase(const std::string& productId,
                                                const std::string& orderId,
                                                const std::string& token, int state,
                                                const std::string& packageName,
                                                const std::string& key);

  const std::vector<platform::BillingPurchase>& Owned() const { return owned_; }
  platform::GameObject* Window() const { return window_.get(); }
  const std::string& FlowProduct() const { return flowProduct_; }

 private:
  void Queue(std::function<void()> event);
  void Load();
  void Persist();
  void CloseWindow();
  std::string NewId(int digits);

  std::filesystem::path file_;
  std::vector<platform::BillingPurchase> owned_;
  std::vector<std::function<void()>> pending_;
  platform::Ref<platform::GameObject> window_;
  std::string flowProduct_;
  std::string flowPayload_;
  bool installed_ = false;
};

/*
 * Keeps the granted order ids as one JSON array of strings in the settings store. Each call reads
 * and parses the record afresh, so there is no cached copy to fall out of step with the store.
 */
#include "services/PurchaseLedger.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

std::vector<std::string> PurchaseLedger::GrantedOrders() {
  platform::SettingsStore* store = platform::SettingsStore::Current();
  if (store == nullptr) return {};
  const std::string text = store->GetString(GRANTED_ORDERS_RECORD, "[]");
  // The false argument turns off exceptions: broken text yields a discarded value, which the array
  // test below catches.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  std::vector<std::string> out;
  if (!j.is_array()) {
    platform::Log::Write("IAPConnection", "granted orders record unreadable");
    return out;
  }
  for (const auto& v : j) {
    if (v.is_string()) out.push_back(v.get<std::string>());
  }
  return out;
}

bool PurchaseLedger::IsGranted(const std::string& orderId) {
  const std::vector<std::string> orders = GrantedOrders();
  return std::find(orders.begin(), orders.end(), orderId) != orders.end();
}

void PurchaseLedger::MarkGranted(const std::string& orderId) {
  platform::SettingsStore* store = platform::SettingsStore::Current();
  if (store == nullptr || IsGranted(orderId)) return;
  nlohmann::json j = nlohmann::json::array();
  for (const std::string& o : GrantedOrders()) j.push_back(o);
  // ["A1"] marked with "B2" becomes ["A1","B2"]; an id already listed returned above.
  j.push_back(orderId);
  store->SetString(GRANTED_ORDERS_RECORD, j.dump());
}

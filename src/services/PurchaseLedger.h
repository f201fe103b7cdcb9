#pragma once

#include <string>
#include <vector>

// The order ids the game has granted, kept in the settings store so that a
// purchase is granted once however often the store reports it, across
// restarts. An order is marked before its grant and written with the grant's
// own save, before the store is asked to consume it.
class PurchaseLedger {
 public:
  static constexpr const char* GRANTED_ORDERS_RECORD = "IAPGrantedOrders";

  static bool IsGranted(const std::string& orderId);
  // In memory; the next save of the store writes it.
  static void MarkGranted(const std::string& orderId);
  static std::vector<std::string> GrantedOrders();
};

#pragma once

#include <string>

#include "platform/services/BillingClient.h"

struct StoreProduct;

// Checks a purchase the store reports before anything is granted for it:
// the signature of its record under the store key, then the record itself
// (our package, one of our products, bought, an order id of the usual
// form). Every field used afterwards is the signed record's own.
class PurchaseVerifier {
 public:
  enum class Verdict {
    OK,
    BAD_SIGNATURE,
    BAD_RECORD,
    OTHER_PACKAGE,
    UNKNOWN_PRODUCT,
    NOT_PURCHASED
  };
  static constexpr std::size_t MAX_RECORD_BYTES = 4096;
  static constexpr std::size_t MAX_ORDER_ID = 64;

  struct Verified {
    const StoreProduct* product = nullptr;
    std::string orderId;
  };

  static Verdict Verify(const platform::BillingPurchase& purchase, Verified* out);
  static const char* Name(Verdict v);
  // The signature of a record under key (Base64 of its HMAC-SHA-256).
  static std::string Sign(const std::string& record, const std::string& key);
  // What a log may show of an order id: its last four characters.
  static std::string MaskOrderId(const std::string& orderId);
  // A product id as a log may show it (only the characters a product id has).
  static std::string SafeProductId(const std::string& productId);
};

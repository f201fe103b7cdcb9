/*
 * Decides whether a reported purchase may be granted, and prepares ids for the log. Verify checks
 * the signature over the raw record text before parsing it, then tests the fields from the
 * cheapest shape checks to the catalog lookup and state, returning at the first failure.
 */
#include "services/PurchaseVerifier.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/services/HmacSha256.h"
#include "player/Base64.h"
#include "services/StoreCatalog.h"

namespace {

bool OrderIdShape(const std::string& id) {
  if (id.empty() || id.size() > PurchaseVerifier::MAX_ORDER_ID) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// The pointer refers into j, so it is valid only while j lives. A missing key and a value that is
// not a string both give null.
const std::string* Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

}  // namespace

std::string PurchaseVerifier::Sign(const std::string& record, const std::string& key) {
  const auto mac = platform::HmacSha256::Mac(key, record);
  return Base64::Encode(std::vector<std::uint8_t>(mac.begin(), mac.end()));
}

PurchaseVerifier::Verdict PurchaseVerifier::Verify(const platform::BillingPurchase& purchase,
                                                   Verified* out) {
  const std::string& record = purchase.originalJson;
  // The size limit comes first, so an oversized record is neither hashed nor parsed.
  if (record.empty() || record.size() > MAX_RECORD_BYTES) return Verdict::BAD_SIGNATURE;
  // Signs the text exactly as received. Parsing and writing it out again could change spacing or
  // key order, and a genuine signature would no longer match.
  if (!platform::HmacSha256::Equal(Sign(record, StoreCatalog::SigningKey()), purchase.signature))
    return Verdict::BAD_SIGNATURE;
  const nlohmann::json j = nlohmann::json::parse(record, nullptr, false);
  if (!j.is_object()) return Verdict::BAD_RECORD;
  const std::string* package = Text(j, "packageName");
  const std::string* product = Text(j, "productId");
  const std::string* order = Text(j, "orderId");
  const auto state = j.find("purchaseState");
  if (package == nullptr || product == nullptr || order == nullptr || state == j.end() ||
      !state->is_number_integer() || !OrderIdShape(*order))
    return Verdict::BAD_RECORD;
  if (*package != StoreCatalog::PackageId()) return Verdict::OTHER_PACKAGE;
  const StoreProduct* p = StoreCatalog::Find(*product);
  if (p == nullptr) return Verdict::UNKNOWN_PRODUCT;
  // Read as long long so that a large number is compared whole; cut to 32 bits, 4294967296 would
  // pass for 0.
  if (state->get<long long>() != platform::BillingPurchase::STATE_PURCHASED)
    return Verdict::NOT_PURCHASED;
  // Filled on success only; after any other verdict the caller's struct is unchanged.
  if (out != nullptr) {
    out->product = p;
    out->orderId = *order;
  }
  return Verdict::OK;
}

const char* PurchaseVerifier::Name(Verdict v) {
  switch (v) {
    case Verdict::OK:
      return "ok";
    case Verdict::BAD_SIGNATURE:
      return "bad signature";
    case Verdict::BAD_RECORD:
      return "bad record";
    case Verdict::OTHER_PACKAGE:
      return "another app's purchase";
    case Verdict::UNKNOWN_PRODUCT:
      return "unknown product";
    case Verdict::NOT_PURCHASED:
      return "not in the purchased state";
  }
  return "?";
}

std::string PurchaseVerifier::MaskOrderId(const std::string& orderId) {
  // With four characters or fewer the tail would be the whole id, so none of it is shown. "AB-9x"
  // gives "****B?9x".
  if (orderId.size() <= 4) return "****";
  std::string tail = orderId.substr(orderId.size() - 4);
  for (char& c : tail) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '?';
  }
  return "****" + tail;
}

std::string PurchaseVerifier::SafeProductId(const std::string& productId) {
  std::string out;
  // Also used on purchases that failed verification, so length and characters are limited: a space
  // or line break becomes '?', and text past 40 characters is dropped.
  for (char c : productId.substr(0, 40)) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '.';
    out += ok ? c : '?';
  }
  return out;
}

/*
 * Holds the fixed product table and looks products up by store id, and reads the signing key and
 * package id from the service settings. ProductIds and Find both walk the one table, so a product
 * added there is known to both. The package id is checked before use because ReviewPageUrl puts it
 * in an address.
 */
#include "services/StoreCatalog.h"

#include "platform/services/Log.h"
#include "platform/services/ServiceSettings.h"

const std::vector<StoreProduct>& StoreCatalog::Products() {
  // Built on the first call and kept until the program ends, so the references and pointers handed
  // out stay valid.
  static const std::vector<StoreProduct> products = {
      {"brv_2000coins", "2000C", "2,000 Coins", "$0.99", "0.99", 1},
      {"brv_5000coins", "5000C", "5,000 Coins", "$1.99", "1.99", 2},
      {"brv_12000coins", "12000C", "12,000 Coins", "$3.99", "3.99", 4},
      {"brv_21000coins", "21000C", "21,000 Coins", "$5.99", "5.99", 6},
      {"brv_32000coins", "32000C", "32,000 Coins", "$7.99", "7.99", 8},
      {"brv_45000coins", "45000C", "45,000 Coins", "$9.99", "9.99", 10},
      {"brv_99999coins", "99999C", "99,999 Coins", "$17.99", "17.99", 18},
      {"brv_2min", "2MIN", "+2 Minutes", "$3.99", "3.99", 3},
      {"brv_5min", "5MIN", "+5 Minutes", "$5.99", "5.99", 6},
      {"brv_removead", "REMOVEAD", "No Ads", "$1.99", "1.99", 2},
      {"brv_fullpack", "FULL", "Full Pack", "$23.99", "23.99", 24},
  };
  return products;
}

std::vector<std::string> StoreCatalog::ProductIds() {
  std::vector<std::string> ids;
  for (const StoreProduct& p : Products()) ids.emplace_back(p.productId);
  return ids;
}

const StoreProduct* StoreCatalog::Find(const std::string& productId) {
  for (const StoreProduct& p : Products()) {
    // Compares text, as productId is a std::string, and returns a pointer into the table that the
    // caller must not free.
    if (productId == p.productId) return &p;
  }
  return nullptr;
}

std::string StoreCatalog::SigningKey() {
  return platform::ServiceSettings::Current().Get(SIGNING_KEY, DEFAULT_SIGNING_KEY);
}

std::string StoreCatalog::PackageId() {
  const std::string id = platform::ServiceSettings::Current().Get(PACKAGE_ID, DEFAULT_PACKAGE_ID);
  // A package id is letters, digits, dots and underscores; anything else
  // would change the store address it is put in.
  bool ok = !id.empty() && id.size() <= 150;
  for (char c : id) {
    // One bad character spoils the whole id: "com.a&b" fails at the ampersand and the default is
    // used, with no attempt at repair.
    ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '.' || c == '_');
  }
  if (!ok) {
    platform::Log::Write("IAPConnection",
                         "store_package_id is not a package id; using the default");
    return DEFAULT_PACKAGE_ID;
  }
  return id;
}

std::string StoreCatalog::ReviewPageUrl() { return "market://details?id=" + PackageId(); }

#pragma once

#include <string>
#include <vector>

// The store's products: what each one is called in the store, the result
// code the grant goes by, what it costs and what it reports.
struct StoreProduct {
  const char* productId;
  const char* resultCode;
  const char* title;    // as the store lists it
  const char* price;    // as the store shows it
  const char* revenue;  // US dollars, for analytics
  int paymentValue;     // whole US dollars, for the data server
};

class StoreCatalog {
 public:
  // In the order the inventory is asked for.
  static const std::vector<StoreProduct>& Products();
  static std::vector<std::string> ProductIds();
  // nullptr for an id that is not one of ours.
  static const StoreProduct* Find(const std::string& productId);

  // Settings of the store (platform::ServiceSettings), each with the
  // game's value as its default.
  static constexpr const char* SIGNING_KEY = "store_signing_key";
  static constexpr const char* PACKAGE_ID = "store_package_id";
  // The desktop store's test key: purchase records are signed with it.
  static constexpr const char* DEFAULT_SIGNING_KEY = "brimvale-desktop-store-test-key";
  static constexpr const char* DEFAULT_PACKAGE_ID = "com.brimvale.match3";

  static std::string SigningKey();
  static std::string PackageId();
  // The game's own page in the store app.
  static std::string ReviewPageUrl();
};

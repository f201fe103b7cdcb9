// Every reply of the online services that the game parses. The first byte
// picks the parser; the rest is the reply's body. A parser must refuse what
// it cannot use, never crash. A new reply is one more row in kParsers.
#include <cstdint>
#include <string>

#include "platform/services/BillingClient.h"
#include "platform/services/DeviceLoginSocial.h"
#include "services/AdBannerManager.h"
#include "services/DataServerManager.h"
#include "services/HouseAdManager.h"
#include "services/LocalOfferWall.h"
#include "services/PurchaseVerifier.h"
#include "services/StoreCatalog.h"
#include "ui/map/FacebookLeaderboardPannel.h"

namespace {

struct Parser {
  const char* name;
  void (*parse)(const std::string& body);
};

const Parser kParsers[] = {
    {"data server record",
     [](const std::string& body) {
       std::string why;
       (void)DataServerManager::ParseRecord(body, &why);
     }},
    {"leaderboard friends",
     [](const std::string& body) { (void)FacebookLeaderboardPannel::ParseFriends(body); }},
    {"leaderboard scores",
     [](const std::string& body) { (void)FacebookLeaderboardPannel::ParseScores(body); }},
    {"social login code",
     [](const std::string& body) { (void)platform::DeviceLoginSocial::ReadLoginCode(body); }},
    {"social login token",
     [](const std::string& body) { (void)platform::DeviceLoginSocial::ReadAccessToken(body); }},
    {"social profile",
     [](const std::string& body) { (void)platform::DeviceLoginSocial::ReadUserId(body); }},
    {"social permissions",
     [](const std::string& body) {
       (void)platform::DeviceLoginSocial::ReadGrantedPermissions(body);
     }},
    {"social error",
     [](const std::string& body) {
       for (bool ok : {true, false}) {
         platform::HttpResult r;
         r.ok = ok;
         r.status = ok ? 200 : 400;
         r.body = body;
         int code = 0, subcode = 0;
         (void)platform::DeviceLoginSocial::GraphError(r, &code, &subcode);
       }
     }},
    {"ad configuration digit",
     [](const std::string& body) { (void)AdBannerManager::ParseConfigDigit(body); }},
    {"house-ad configuration",
     [](const std::string& body) {
       std::string why;
       (void)HouseAdManager::ParseConfig(body, &why);
     }},
    {"offer wall balance",
     [](const std::string& body) {
       for (const char* member : {"balance", "spent"})
         (void)LocalOfferWall::ParseBalance(body, member);
     }},
    {"store purchase record",
     [](const std::string& body) {
       // Signed with the store key, so the record itself is read, as it is
       // for a purchase the store reports.
       platform::BillingPurchase purchase;
       purchase.originalJson = body;
       purchase.signature = PurchaseVerifier::Sign(body, StoreCatalog::SigningKey());
       PurchaseVerifier::Verified out;
       (void)PurchaseVerifier::Verify(purchase, &out);
     }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Parser& parser = kParsers[data[0] % std::size(kParsers)];
  parser.parse(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  return 0;
}

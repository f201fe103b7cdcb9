/*
 * Turns the result string of a store purchase into its effects on the player. A code is compared
 * first with the coin packs, then with the other purchase, failure and restore codes. Each
 * recognised code shows a message and clears the purchasing flag through Done; only new purchases
 * also report a value through Pay.
 */
#include <string>

#include "board/GameEngine.h"
#include "platform/services/Log.h"
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "services/DataServerManager.h"
#include "services/IAPConnection.h"
#include "ui/views/MyUIRoot.h"
#include "ui/windows/MessageWindow.h"

namespace {

void Warn(const char* text) {
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowWarning(text);
}

// Success and failure both end here, so the purchasing flag is cleared even when no MessageWindow
// exists to show the text.
void Done(const char* text) {
  Warn(text);
  IAPConnection::GetInstance()->SetPurchasing(false);
}

void Success() { Done("Purchase succeed. Have fun!!"); }

// The setting on the user is written first and needs neither the banner manager nor the UI root,
// which may be null.
void AdsOff() {
  UserManager::GetInstance()->SetAdDisabled(true);
  if (AdBannerManager* ads = AdBannerManager::GetInstance()) ads->DisableAd();
  if (MyUIRoot* root = MyUIRoot::GetInstance()) root->ResetGameEnginePos();
}

void Pay(int value) {
  if (DataServerManager* server = DataServerManager::GetInstance())
    server->UploadPaymentData(value);
}

}  // namespace

void GameEngine::PurchaseCorns(const std::string& result, PurchasePass) {
  platform::Log::Write("GameEngine", "PurchaseCorns   callback result=" + result);
  UserManager* user = UserManager::GetInstance();
  struct CoinPack {
    const char* code;
    int coins;
    int pay;
  };
  static constexpr CoinPack kPacks[] = {
      {"2000C", 2000, 1},   {"5000C", 5000, 2},    {"12000C", 12000, 4}, {"21000C", 21000, 6},
      {"32000C", 32000, 8}, {"45000C", 45000, 10}, {"99999C", 99999, 18}};
  // The whole string must match: "5000C" adds 5000 coins, reports 2 and returns before the chain
  // below.
  for (const CoinPack& p : kPacks) {
    if (result == p.code) {
      user->AddCorns(p.coins);
      Success();
      Pay(p.pay);
      return;
    }
  }
  if (result == "2MIN") {
    Success();
    user->SetPlus2Min(true);
    Pay(3);
  } else if (result == "5MIN") {
    Success();
    user->SetPlus5Min(true);
    Pay(6);
  } else if (result == "REMOVEAD") {
    Success();
    AdsOff();
    Pay(2);
  } else if (result == "FULL") {
    Success();
    user->SetPlus5Min(true);
    AdsOff();
    user->AddCorns(99999);
    Pay(24);
  } else if (result == "FAIL") {
    Done("Purchase failed! Try it later!");
  } else if (result == "RESTORE-F") {
    Done("Restore failed! Try it later!");
  } else if (result == "RESTORE-2MIN") {
    user->SetPlus2Min(true);
    Done("Restore succeed. Have fun!!");
  } else if (result == "RESTORE-5MIN") {
    user->SetPlus5Min(true);
    Done("Restore succeed. Have fun!!");
  } else if (result == "RESTORE-FULL") {
    // Unlike a new "FULL" purchase, a restore adds no coins and uploads no payment.
    user->SetPlus5Min(true);
    AdsOff();
    Done("Restore succeed. Have fun!!");
  } else if (result == "RESTORE-AD") {
    Done("Restore succeed. Have fun!!");
    AdsOff();
  }
}

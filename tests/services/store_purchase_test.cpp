/*
 * Drives purchases from the shop's button through IAPConnection and the desktop store to the
 * grant, then checks coins, bought extras, payment reports, the ledger of granted orders and what
 * the store still holds as owned. The usual path is to boot, tap, run frames so that queued store
 * events arrive, press a button in the confirmation window and settle before looking. Other tests
 * put records straight into the store's file or event queue, to reach outcomes the window cannot
 * produce. Saves, ledger and store file outlive a restart within a test, and the repeat and
 * recovery tests rest on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/GameEngine.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/BillingClient.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "services/AppsFlyerManager.h"
#include "services/DesktopStoreProvider.h"
#include "services/IAPConnection.h"
#include "services/PurchaseLedger.h"
#include "services/ServicesFixture.h"
#include "services/StoreCatalog.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/ShopButtons.h"

// The grant's pass, as only the verified purchase path holds it otherwise.
struct PurchasePassForTests {
  // PurchaseCorns takes a pass as its second argument, so a test that calls it without going
  // through the store needs one made here.
  static GameEngine::PurchasePass Make() { return {}; }
};

namespace {

using platform::BillingPurchase;
using platform::GameObject;
using P = PurchaseCoinsButtonZiruzIdazoz;

constexpr const char* kSucceed = "Purchase succeed. Have fun!!";
constexpr const char* kFailed = "Purchase failed! Try it later!";
constexpr const char* kWait = "Processing previous request. Please wait!";

// An ad manager that notes being switched off.
class CountingAds : public AdBannerManager {
 public:
  // A count rather than a flag, so that a test can tell one switch-off from two.
  void DisableAd() override { ++disabled; }
  int disabled = 0;
};

// A billing client that notes what it is asked and answers only when told.
class SilentStore : public platform::BillingClient {
 public:
  // Requests are noted as text in the order they come, so a test can compare the whole exchange at
  // once. Nothing is raised in reply, which leaves the caller waiting.
  void QueryInventory(const std::vector<std::string>&) override { calls.push_back("query"); }
  void PurchaseProduct(const std::string& id, const std::string&) override {
    calls.push_back("purchase " + id);
  }
  void ConsumeProduct(const std::string& id) override { calls.push_back("consume " + id); }
  void ConsumeFailed() {
    // Raised within this call, not queued for a frame: a test can look for the game's reaction as
    // soon as ConsumeFailed returns.
    Raise([](platform::BillingEvents& l) { l.consumePurchaseFailedEvent("Item not owned"); });
  }
  std::vector<std::string> calls;
};

// Shared steps for the store tests. A purchase is Tap, some frames, Press, some frames and Settle,
// and Buy does them in that order. The helpers that hold an ASSERT leave only themselves when it
// fails; the calling test notes the failure and runs on.
class StorePurchaseTest : public ServicesFixture {
 protected:
  void BootStore(int coins = 100) {
    Boot();
    // Set after Boot, so the amount replaces whatever the save held. A test that wants to see
    // saved coins come back has to call Boot itself.
    UserManager::GetInstance()->SetCorns(coins);
    GameObject* o = engine().scene().CreateObject("TestAds");
    // The counter lives in the scene of this boot, so it can only be added once the engine is up,
    // and another BootStore makes a new one that starts at 0.
    ads_ = o->AddComponent<CountingAds>();
    Run(3);  // billing supported, the inventory and its answer
    ASSERT_NE(Store(), nullptr);
  }
  DesktopStoreProvider* Store() {
    // The cast gives null while a client of another kind is current, such as SilentStore.
    return dynamic_cast<DesktopStoreProvider*>(platform::BillingClient::Current());
  }
  MessageWindow* mw() { return MessageWindow::GetInstance(); }
  int Coins() { return UserManager::GetInstance()->Corns(); }
  bool Purchasing() { return IAPConnection::GetInstance()->Purchasing(); }

  // The coin shop's button of that kind, pressed as the player would.
  void Tap(int type) {
    // The shop is opened only if it is not up yet, so a second tap in a row presses a button of
    // the same window. The 40 frames give a new window time to open.
    if (!mw()->_coinsPurchaseWindow) {
      mw()->PurchaseGoldCorns();
      Run(40);
    }
    GameObject* shop = mw()->_coinsPurchaseWindow.get();
    ASSERT_NE(shop, nullptr);
    std::vector<P*> buttons;
    Collect(shop, &buttons);
    auto it = std::find_if(buttons.begin(), buttons.end(),
                           [type](P* b) { return b->_purchaseType == type; });
    ASSERT_NE(it, buttons.end());
    (*it)->OnClick();
  }
  static void Collect(GameObject* o, std::vector<P*>* out) {
    // Walks the tree depth first, a parent before its children, and appends to the list without
    // clearing it, so the caller starts with an empty one.
    if (auto* b = o->GetComponent<P>()) out->push_back(b);
    for (int i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), out);
  }
  // A button of the store's confirmation window.
  void Press(const std::string& name) {
    GameObject* w = Store()->Window();
    ASSERT_NE(w, nullptr) << "no confirmation window";
    GameObject* b = w->FindDescendant(name);
    ASSERT_NE(b, nullptr);
    // Runs the click handlers directly instead of sending a touch, so the button's place on the
    // screen and whatever covers it play no part.
    for (auto& f : b->GetComponent<platform::Button>()->onClick) f();
  }
  // Taps, waits for the confirmation, presses buy and lets it all settle.
  void Buy(int type) {
    Tap(type);
    // The tap first sends a consume, and only the answer to that leads to the purchase request
    // which opens the window. Without these frames Press would find no window.
    Run(3);
    Press("Buy");
    Run(3);
    ASSERT_TRUE(Settle());
  }
  std::vector<std::string> Payments() {
    // Reports still on their way have to arrive before they are counted. The list goes on growing
    // through a restart, so buying the same pack again afterwards shows its amount twice.
    Settle();
    std::vector<std::string> out;
    for (const auto& r : data_.Actions("pay")) out.push_back(r.Field("money"));
    return out;
  }
  BillingPurchase Record(const std::string& product, const std::string& order,
                         int state = BillingPurchase::STATE_PURCHASED,
                         const std::string& package = StoreCatalog::DEFAULT_PACKAGE_ID,
                         const std::string& key = StoreCatalog::DEFAULT_SIGNING_KEY) {
    // The token is made from the order, so BRV.AAA-1 gets TOKEN-BRV.AAA-1, and the log test can
    // search for the fixed prefix. Another key or package gives a well-formed record that the game
    // has to refuse.
    return DesktopStoreProvider::MakePurchase(product, order, "TOKEN-" + order, state, package,
                                              key);
  }
  // The store's own file, as a previous run left it.
  void PlantOwned(const std::vector<BillingPurchase>& owned) {
    nlohmann::json list = nlohmann::json::array();
    // Only the signed text and its signature are kept; the outer fields of the purchase are left
    // out of the file.
    for (const auto& p : owned)
      list.push_back({{"record", p.originalJson}, {"signature", p.signature}});
    // The unnamed stream is destroyed at the end of this statement, which closes the file before a
    // following Boot can read it. An earlier file is replaced.
    std::ofstream(dir_.path() / DesktopStoreProvider::FILE_NAME)
        << nlohmann::json{{"owned", list}}.dump();
  }

  CountingAds* ads_ = nullptr;
};

// Every product from the tap to the grant: the store asks first, charges
// on buy, and the game grants, tells, reports and consumes.
struct PackCase {
  const char* name;
  int type;
  int coinsBefore, coinsAfter;
  bool plus2, plus5, adsOff;
  // The whole amount sent to the game's server, and below it the price text sent to AppsFlyer.
  // Neither can be computed from the other: 3.99 goes with 4 for Coins12000 and with 3 for
  // TwoMinutes.
  const char* pay;
  const char* revenue;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case, so it has to stay in the namespace of PackCase.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class StorePackTest : public StorePurchaseTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(StorePackTest, BuyingAPackGrantsItOnce) {
  const PackCase& c = GetParam();
  BootStore(c.coinsBefore);
  Tap(c.type);
  Run(3);
  EXPECT_TRUE(Purchasing());
  ASSERT_NE(Store()->Window(), nullptr) << "asks before it charges";
  // With the window up nothing has been bought yet: the store owns nothing and the coins are
  // untouched until Buy is pressed.
  EXPECT_TRUE(Store()->Owned().empty());
  EXPECT_EQ(Coins(), c.coinsBefore);
  Press("Buy");
  // The window goes within the click itself, while the grant comes with the frames that follow.
  EXPECT_EQ(Store()->Window(), nullptr);
  Run(3);
  ASSERT_TRUE(Settle());

  UserManager* user = UserManager::GetInstance();
  EXPECT_EQ(Coins(), c.coinsAfter);
  EXPECT_EQ(user->Plus2Min(), c.plus2);
  EXPECT_EQ(user->Plus5Min(), c.plus5);
  EXPECT_EQ(user->AdDisabled(), c.adsOff);
  EXPECT_EQ(ads_->disabled, c.adsOff ? 1 : 0);
  EXPECT_TRUE(WarningShown(kSucceed)) << DialogText();
  EXPECT_FALSE(Purchasing());
  EXPECT_EQ(Payments(), std::vector<std::string>{c.pay});
  EXPECT_EQ(PurchaseLedger::GrantedOrders().size(), 1u);
  EXPECT_TRUE(Store()->Owned().empty()) << "consumed";
  const auto& events = AppsFlyerManager::GetInstance()->Events();
  // An ASSERT, because the lines below index the first event and would read past the end of an
  // empty list.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "af_purchase");
  EXPECT_EQ(events[0].second.at("af_revenue"), c.revenue);
  EXPECT_EQ(events[0].second.at("af_currency"), "USD");

  // Kept across a restart, and the same pack can be bought again.
  Restart();
  // These frames let the store answer the inventory query of the new start. The purchase was
  // consumed, so the coins must not be added a second time.
  Run(3);
  EXPECT_EQ(Coins(), c.coinsAfter);
  EXPECT_EQ(UserManager::GetInstance()->Plus5Min(), c.plus5);
  Buy(c.type);
  EXPECT_TRUE(WarningShown(kSucceed));
  // The extra parentheses keep the preprocessor from splitting the brace list at its comma and
  // taking it for two macro arguments.
  EXPECT_EQ(Payments(), (std::vector<std::string>{c.pay, c.pay}));
  EXPECT_EQ(PurchaseLedger::GrantedOrders().size(), 2u);
}

// The last row shows the cap on coins: the full pack adds 99999, and 950000 + 99999 = 1049999 is
// cut to 999999. It also brings the five minutes and switches the ads off, all for one payment.
INSTANTIATE_TEST_SUITE_P(
    Packs, StorePackTest,
    ::testing::Values(
        PackCase{"Coins2000", P::PURCHASE_COINS_2000, 100, 2100, false, false, false, "1", "0.99"},
        PackCase{"Coins5000", P::PURCHASE_COINS_5000, 100, 5100, false, false, false, "2", "1.99"},
        PackCase{"Coins12000", P::PURCHASE_COINS_12000, 100, 12100, false, false, false, "4",
                 "3.99"},
        PackCase{"Coins21000", P::PURCHASE_COINS_21000, 100, 21100, false, false, false, "6",
                 "5.99"},
        PackCase{"Coins32000", P::PURCHASE_COINS_32000, 100, 32100, false, false, false, "8",
                 "7.99"},
        PackCase{"Coins45000", P::PURCHASE_COINS_45000, 100, 45100, false, false, false, "10",
                 "9.99"},
        PackCase{"Coins99999", P::PURCHASE_COINS_99999, 100, 100099, false, false, false, "18",
                 "17.99"},
        PackCase{"TwoMinutes", P::PURCHASE_EXT_2MIN, 100, 100, true, false, false, "3", "3.99"},
        PackCase{"FiveMinutes", P::PURCHASE_EXT_5MIN, 100, 100, false, true, false, "6", "5.99"},
        PackCase{"AdsOff", P::REMOVE_AD, 100, 100, false, false, true, "2", "1.99"},
        PackCase{"FullPackAtTheCap", P::PURCHASE_FULL, 950000, 999999, false, true, true, "24",
                 "23.99"}),
    [](const auto& info) { return std::string(info.param.name); });

// Outcomes that end without a grant: nothing paid out, nothing reported, the
// player told, and the next purchase may be tried.
class StoreRefusedTest;
// The case and the fixture name each other, so the fixture is declared ahead and the function
// takes it by reference.
struct RefusedCase {
  const char* name;
  // Drives the store after the tap has shown its window.
  std::function<void(StoreRefusedTest&, DesktopStoreProvider&)> drive;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// The using declarations make two protected helpers public, because the lambdas in the table below
// are not members of the fixture.
class StoreRefusedTest : public StorePurchaseTest,
                         public ::testing::WithParamInterface<RefusedCase> {
 public:
  using StorePurchaseTest::Press;
  using StorePurchaseTest::Record;
  // The player cancels; then, with a purchase under way again, the store
  // sends this success.
  void Forge(const BillingPurchase& p) {
    // Cancelling ends the real purchase, and its failure message is hidden so that the message
    // checked later can only come from the record sent here.
    Press("Cancel");
    Run(3);
    mw()->Hide();
    ASSERT_FALSE(Purchasing());
    // Raised by hand, so that the later check that no purchase is under way shows the refusal
    // itself clearing the flag.
    IAPConnection::GetInstance()->SetPurchasing(true);
    Store()->QueuePurchaseSucceeded(p);
  }
};

TEST_P(StoreRefusedTest, NothingIsGranted) {
  BootStore(100);
  Tap(P::PURCHASE_COINS_2000);
  Run(3);
  ASSERT_NE(Store()->Window(), nullptr);
  GetParam().drive(*this, *Store());
  Run(3);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(WarningShown(kFailed)) << DialogText();
  EXPECT_FALSE(Purchasing());
  EXPECT_TRUE(Payments().empty());
  EXPECT_TRUE(PurchaseLedger::GrantedOrders().empty());
  EXPECT_TRUE(AppsFlyerManager::GetInstance()->Events().empty());
  EXPECT_EQ(Store()->Window(), nullptr);

  // The store is free for the next purchase.
  mw()->Hide();
  // A complete purchase on the same store shows that the refusal left nothing behind that would
  // block it: 100 + 2000 = 2100.
  Buy(P::PURCHASE_COINS_2000);
  EXPECT_EQ(Coins(), 2100);
}

// The first three cases act on the open window. The others send a success event through Forge,
// with one thing wrong in the record or around it.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, StoreRefusedTest,
    ::testing::Values(
        RefusedCase{"Cancelled",
                    [](StoreRefusedTest& t, DesktopStoreProvider&) { t.Press("Cancel"); }},
        RefusedCase{"ClosedWithTheCross",
                    [](StoreRefusedTest& t, DesktopStoreProvider&) { t.Press("close"); }},
        RefusedCase{"PaymentDeclined",
                    [](StoreRefusedTest& t, DesktopStoreProvider& s) {
                      // Set before the press, as the payment is decided there. It must count for
                      // one payment only, since the purchase at the end of the test has to go
                      // through on the same store.
                      s.declineWith = "Card declined";
                      t.Press("Buy");
                    }},
        RefusedCase{"BadSignature",
                    [](StoreRefusedTest& t, DesktopStoreProvider&) {
                      BillingPurchase p = t.Record("brv_2000coins", "BRV.FORGED-1");
                      // Swaps one character for another that is sure to differ: A becomes B, and
                      // any other becomes A. The record text stays as it was, so only the
                      // signature fails to match.
                      p.signature[3] = p.signature[3] == 'A' ? 'B' : 'A';
                      t.Forge(p);
                    }},
        RefusedCase{"SignedWithAnotherKey",
                    [](StoreRefusedTest& t, DesktopStoreProvider&) {
                      t.Forge(t.Record("brv_99999coins", "BRV.FORGED-2",
                                       BillingPurchase::STATE_PURCHASED,
                                       StoreCatalog::DEFAULT_PACKAGE_ID, "someone-elses-key"));
                    }},
        RefusedCase{"OuterFieldsDisagreeWithTheRecord",
                    [](StoreRefusedTest& t, DesktopStoreProvider&) {
                      // Only the signed record counts: it says 2000 coins and
                      // a canceled state.
                      BillingPurchase p = t.Record("brv_2000coins", "BRV.ALTERED-1",
                                                   BillingPurchase::STATE_CANCELED);
                      // The record is already signed at this point, so changing the outer fields
                      // leaves its signature valid. Code that read them would pay out 99999 coins
                      // here.
                      p.productId = "brv_99999coins";
                      p.purchaseState = BillingPurchase::STATE_PURCHASED;
                      t.Forge(p);
                    }},
        RefusedCase{"UnknownProduct",
                    [](StoreRefusedTest& t, DesktopStoreProvider&) {
                      // Correctly signed and paid for, so the refusal has to come from the product
                      // id.
                      t.Forge(t.Record("brv_goldbars", "BRV.UNKNOWN-1"));
                    }},
        RefusedCase{"AnotherAppsPurchase",
                    [](StoreRefusedTest& t, DesktopStoreProvider&) {
                      t.Forge(t.Record("brv_2000coins", "BRV.OTHER-1",
                                       BillingPurchase::STATE_PURCHASED, "com.example.other"));
                    }},
        RefusedCase{"PendingPayment",
                    [](StoreRefusedTest& t, DesktopStoreProvider&) {
                      t.Forge(t.Record("brv_2000coins", "BRV.PENDING-1",
                                       BillingPurchase::STATE_PENDING));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorePurchaseTest, TheSameSuccessDeliveredTwiceGrantsOnce) {
  BootStore(100);
  Buy(P::PURCHASE_COINS_5000);
  ASSERT_EQ(Coins(), 5100);
  // The store chose the order id itself, so the ledger is where the test learns it.
  const std::vector<std::string> orders = PurchaseLedger::GrantedOrders();
  ASSERT_EQ(orders.size(), 1u);
  mw()->Hide();
  Run(30);

  // The store repeats the record it delivered (now and after a restart).
  const std::string order = orders[0];
  BillingPurchase again;
  // The first round repeats the record in the same run and the second after a restart, so the
  // order must be known both to the running game and from what it saved.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {
      Restart();
      Run(3);
    }
    // Rebuilt as the store signed it: same order, same record.
    again = DesktopStoreProvider::MakePurchase(
        "brv_5000coins", order, "TOKEN-X", BillingPurchase::STATE_PURCHASED,
        StoreCatalog::DEFAULT_PACKAGE_ID, StoreCatalog::DEFAULT_SIGNING_KEY);
    IAPConnection::GetInstance()->SetPurchasing(true);
    Store()->QueuePurchaseSucceeded(again);
    // Queued twice in a row, so the second arrives after the first has already been dealt with
    // and, in all likelihood, with no purchase under way any more.
    Store()->QueuePurchaseSucceeded(again);
    Run(3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Coins(), 5100);
    EXPECT_FALSE(Purchasing());
    EXPECT_FALSE(WarningShown(kSucceed)) << "nothing new to tell";
    EXPECT_EQ(Payments(), std::vector<std::string>{"2"});
    EXPECT_EQ(PurchaseLedger::GrantedOrders(), orders);
  }
}

TEST_F(StorePurchaseTest, ASecondTapWhilePurchasingSendsNothing) {
  BootStore(100);
  Tap(P::PURCHASE_COINS_2000);
  // Before the consume has answered, and with the confirmation showing.
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    // The first round taps before any frame has run since the first tap, the second with the
    // confirmation already on the screen.
    Tap(P::PURCHASE_COINS_99999);
    EXPECT_TRUE(WarningShown(kWait)) << DialogText();
    Run(3);
    ASSERT_NE(Store()->Window(), nullptr);
    // The flow still holds the first product. Had the second tap got through, the end would show
    // 99999 more coins or a payment of 18.
    EXPECT_EQ(Store()->FlowProduct(), "brv_2000coins");
  }
  Press("Buy");
  Run(3);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Coins(), 2100);
  EXPECT_EQ(Payments(), std::vector<std::string>{"1"});
}

// The game stops between the payment and its event: the purchase stays
// owned at the store, and the next start grants it from the inventory, then
// consumes it; the start after that has nothing left to grant.
TEST_F(StorePurchaseTest, ALostDeliveryIsGrantedAtTheNextStart) {
  BootStore(100);
  Tap(P::PURCHASE_COINS_12000);
  Run(3);
  Press("Buy");
  // The store records the purchase within the click, but its success event waits for a frame.
  // Shutting down between the two leaves it paid and not granted.
  ASSERT_EQ(Store()->Owned().size(), 1u) << "paid";
  Shutdown();  // before the event's frame

  // Boot and not BootStore, which would set the coins again: the balance checked below is the
  // saved 100 plus the 12000 granted from the inventory.
  Boot();
  Run(3);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Coins(), 12100);
  EXPECT_TRUE(WarningShown(kSucceed)) << DialogText();
  EXPECT_TRUE(Store()->Owned().empty());
  EXPECT_EQ(Payments(), std::vector<std::string>{"4"});
  EXPECT_EQ(PurchaseLedger::GrantedOrders().size(), 1u);

  Restart();
  Run(3);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Coins(), 12100);
  EXPECT_FALSE(WarningShown(kSucceed));
  EXPECT_EQ(Payments(), std::vector<std::string>{"4"});
}

// What the inventory holds at start, by what the game already knows of it.
TEST_F(StorePurchaseTest, TheInventoryAtStartGrantsOnlyWhatIsNewAndValid) {
  struct Case {
    const char* name;
    BillingPurchase owned;
    bool grantedBefore;
    int coins;
    bool consumed;
  };
  const Case cases[] = {
      {"NewPaid", Record("brv_21000coins", "BRV.AAA-1"), false, 21100, true},
      {"GrantedBeforeTheConsume", Record("brv_21000coins", "BRV.AAA-2"), true, 100, true},
      {"Forged", Record("brv_21000coins", "BRV.AAA-3", 0, StoreCatalog::DEFAULT_PACKAGE_ID, "x"),
       false, 100, false},
      {"Pending", Record("brv_21000coins", "BRV.AAA-4", BillingPurchase::STATE_PENDING), false, 100,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the coins and the ledger left by the case before. The game is down at this point, so
    // nothing holds the records or writes them back.
    std::filesystem::remove_all(dir_.path() / "settings.db");
    PlantProgress(1, 100);
    // The ledger is planted as a JSON array with one order id, such as ["BRV.AAA-2"], as if the
    // game had stopped after the grant and before the consume.
    if (c.grantedBefore)
      PlantString(PurchaseLedger::GRANTED_ORDERS_RECORD, nlohmann::json{c.owned.orderId}.dump());
    PlantOwned({c.owned});
    Boot();
    Run(3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Coins(), c.coins);
    // An order that was granted before is consumed without paying again, while a forged or pending
    // one stays with the store.
    EXPECT_EQ(Store()->Owned().empty(), c.consumed);
    // An order is in the ledger if it was planted there or has just been paid out. NewPaid ends
    // with 21100 coins, so it must be listed; Forged stays at 100, so it must not.
    EXPECT_EQ(PurchaseLedger::IsGranted(c.owned.orderId), c.grantedBefore || c.coins != 100);
    Shutdown();
  }
}

// The game's store id is a setting; one that is not a package id is not
// put in the store address.
TEST_F(StorePurchaseTest, StorePackageIdSetting) {
  struct Case {
    const char* value;
    const char* url;
  };
  // Only the first value is used as it stands. The second would add a parameter of its own to the
  // address and the third holds slashes, so the address falls back to com.brimvale.match3.
  const Case cases[] = {
      {"com.brimvale.hd", "market://details?id=com.brimvale.hd"},
      {"com.x&referrer=evil", "market://details?id=com.brimvale.match3"},
      {"../../etc", "market://details?id=com.brimvale.match3"},
      {"", "market://details?id=com.brimvale.match3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Set ahead of Boot, so that each value is tried with a start of its own.
    services_[StoreCatalog::PACKAGE_ID] = c.value;
    Boot();
    EXPECT_EQ(StoreCatalog::ReviewPageUrl(), c.url);
    Shutdown();
  }
}

// A store file that is not what the store writes holds no purchase; the
// store starts empty and sells as before.
TEST_F(StorePurchaseTest, AnUnreadableStoreFileHoldsNothing) {
  // The texts fail at different depths: no JSON at all, a list where an object belongs, a number
  // where the list belongs, and list entries of the wrong type.
  const char* files[] = {"", "not json", "[1,2]", R"({"owned":5})",
                         R"({"owned":[{"record":1,"signature":"x"},"y"]})"};
  for (const char* text : files) {
    SCOPED_TRACE(text);
    std::ofstream(dir_.path() / DesktopStoreProvider::FILE_NAME) << text;
    // BootStore sets the coins back to 100, as the purchase of the previous round is still in the
    // save.
    BootStore(100);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Store()->Owned().empty());
    EXPECT_EQ(Coins(), 100);
    Buy(P::PURCHASE_COINS_2000);
    EXPECT_EQ(Coins(), 2100);
    Shutdown();
  }
}

TEST_F(StorePurchaseTest, BuyWaitsForTheConsumeAndTimesOutWithoutAnAnswer) {
  BootStore(100);
  SilentStore silent;
  // The desktop store is kept aside because the silent one lives on this test's stack: it has to
  // be replaced as the current client before the test returns.
  platform::BillingClient* desktop = platform::BillingClient::Current();
  platform::BillingClient::SetCurrent(&silent);
  Run(1);
  Tap(P::PURCHASE_COINS_2000);
  Run(5);
  EXPECT_EQ(silent.calls, std::vector<std::string>{"consume brv_2000coins"});
  silent.ConsumeFailed();  // nothing was owned
  // No frame has run since the failed consume, so the purchase request goes out from within that
  // event. A failed consume only means that nothing was left over, and does not stop the purchase.
  EXPECT_EQ(silent.calls,
            (std::vector<std::string>{"consume brv_2000coins", "purchase brv_2000coins"}));
  EXPECT_TRUE(Purchasing());
  // The store never answers the purchase.
  Run(IAPConnection::PURCHASE_TIMEOUT_FRAMES - 10);
  EXPECT_TRUE(Purchasing());
  Run(20);
  EXPECT_FALSE(Purchasing());
  EXPECT_TRUE(WarningShown(kFailed));
  platform::BillingClient::SetCurrent(desktop);
  Run(1);

  // While the store's own screen asks the player, no time-out runs.
  mw()->Hide();
  Tap(P::PURCHASE_COINS_2000);
  // The same span that ended the purchase above passes here with the window open, and the purchase
  // can still be completed afterwards.
  Run(IAPConnection::PURCHASE_TIMEOUT_FRAMES + 10);
  EXPECT_TRUE(Purchasing());
  ASSERT_NE(Store()->Window(), nullptr);
  Press("Buy");
  Run(3);
  EXPECT_EQ(Coins(), 2100);
  EXPECT_FALSE(Purchasing());
}

TEST_F(StorePurchaseTest, NoTokenSignatureOrOrderIdInTheLog) {
  BootStore(100);
  Buy(P::PURCHASE_FULL);
  ASSERT_EQ(Coins(), 100099);
  // A success with an order id that is easy to search for, so the log is also checked for a record
  // the test wrote itself.
  Store()->QueuePurchaseSucceeded(Record("brv_5min", "BRV.LOGME-777"));
  Run(3);
  const std::string order = PurchaseLedger::GrantedOrders().at(0);
  const std::string log = LogText();
  EXPECT_EQ(log.find(order), std::string::npos);
  EXPECT_EQ(log.find("BRV.LOGME-777"), std::string::npos);
  EXPECT_EQ(log.find("TOKEN-"), std::string::npos);
  // Building the record again yields its signature. The search means something only as long as
  // signing the same record gives the same result.
  EXPECT_EQ(log.find(Record("brv_5min", "BRV.LOGME-777").signature), std::string::npos);
  // An order shows up in the log as four stars and its last four characters, so BRV.LOGME-777
  // would read ****-777. The id needs at least four characters, or substr would throw.
  EXPECT_NE(log.find("****" + order.substr(order.size() - 4)), std::string::npos);
  EXPECT_NE(log.find("PurchaseCorns   callback result=FULL"), std::string::npos);
}

// The grant table itself, restores and unknown codes included, reached with
// the pass of the verified path.
TEST_F(StorePurchaseTest, PurchaseCornsByResultCode) {
  struct Case {
    const char* code;
    int coins;
    bool plus2, plus5, adsOff;
    const char* message;  // nullptr: none
    bool purchasingAfter;
    std::vector<std::string> pays;
  };
  // Restores switch on what was bought but add no coins and report no payment: FULL gives 99999
  // coins, RESTORE-FULL none. An unknown code such as 2000 without its C changes nothing, shows
  // nothing and leaves the purchase under way.
  const Case cases[] = {
      {"2000C", 2100, false, false, false, kSucceed, false, {"1"}},
      {"99999C", 100099, false, false, false, kSucceed, false, {"18"}},
      {"FULL", 100099, false, true, true, kSucceed, false, {"24"}},
      {"FAIL", 100, false, false, false, kFailed, false, {}},
      {"RESTORE-F", 100, false, false, false, "Restore failed! Try it later!", false, {}},
      {"RESTORE-2MIN", 100, true, false, false, "Restore succeed. Have fun!!", false, {}},
      {"RESTORE-5MIN", 100, false, true, false, "Restore succeed. Have fun!!", false, {}},
      {"RESTORE-FULL", 100, false, true, true, "Restore succeed. Have fun!!", false, {}},
      {"RESTORE-AD", 100, false, false, true, "Restore succeed. Have fun!!", false, {}},
      {"2000", 100, false, false, false, nullptr, true, {}},
      {"", 100, false, false, false, nullptr, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::filesystem::remove_all(dir_.path() / "settings.db");
    data_.Reply("POST", kDataPath, Json("false"));
    BootStore(100);
    // The recorded payments carry over from case to case, so only those past this count belong to
    // the current one.
    const std::size_t paysBefore = data_.Actions("pay").size();
    IAPConnection::GetInstance()->SetPurchasing(true);
    GameEngine::GetInstance()->PurchaseCorns(c.code, PurchasePassForTests::Make());
    Run(2);
    Settle();
    UserManager* user = UserManager::GetInstance();
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(user->Plus2Min(), c.plus2);
    EXPECT_EQ(user->Plus5Min(), c.plus5);
    EXPECT_EQ(user->AdDisabled(), c.adsOff);
    EXPECT_EQ(ads_->disabled, c.adsOff ? 1 : 0);
    // A case without a message expects empty dialog text, so a stray message fails it too.
    EXPECT_EQ(DialogText(), c.message ? c.message : "");
    EXPECT_EQ(Purchasing(), c.purchasingAfter);
    std::vector<std::string> pays;
    const auto all = data_.Actions("pay");
    for (std::size_t i = paysBefore; i < all.size(); ++i) pays.push_back(all[i].Field("money"));
    EXPECT_EQ(pays, c.pays);
    Shutdown();
  }
}

// The store's confirmation window, as the player sees it over the coin
// shop; the same scene draws the same picture.
TEST_F(StorePurchaseTest, ConfirmationWindowScreenshot) {
  const auto shots = std::filesystem::path(BRIMVALE_BINARY_DIR) / "screens";
  std::filesystem::create_directories(shots);
  std::string first;
  for (int run = 0; run < 2; ++run) {
    BootStore(100);
    Tap(P::PURCHASE_COINS_12000);
    // Gives the shop and the confirmation time to come to rest, so that the picture does not catch
    // them part way.
    Run(40);
    ASSERT_NE(Store()->Window(), nullptr);
    const auto file = shots / ("store_confirm_" + std::to_string(run) + ".png");
    ASSERT_TRUE(runner().Screenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    // The parentheses around the first iterator keep the line from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first picture is only kept; the second, taken after a full shutdown and a new boot, is
    // compared with it.
    if (run == 0)
      first = bytes;
    else
      EXPECT_EQ(bytes, first) << "byte-identical from run to run";
    Shutdown();
  }
}

}  // namespace

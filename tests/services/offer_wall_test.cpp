/*
 * Checks that offer-wall coins are paid once, and only for a confirmed spend. Most tests hand the
 * game a fake service and play its answers by hand: a balance arrives, the game asks to spend it,
 * and a confirmation or failure follows. The last two run the desktop wall instead, once over a
 * local file and once over a small HTTP server whose first spend fails. Coins are set to 1000
 * after each start, so the amount paid is the difference from that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameScene.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/UserManager.h"
#include "services/AdsFakes.h"
#include "services/LocalOfferWall.h"
#include "services/MyTapjoyEventScript.h"
#include "services/ServicesFixture.h"
#include "ui/windows/MessageWindow.h"

namespace {

using testing_support::FakeReply;
using testing_support::RecordedRequest;

constexpr const char* kGot25 = "Got 25 coins reward from offer wall. Have Fun.";

// The whole game with the offer wall served by a fake the test answers.
class OfferWall : public ServicesFixture {
 protected:
  void BootWith(OfferWallService* service) {
    // Boots without the usual scene, so the service can be installed first and the scene built
    // afterwards finds it from its first frame.
    Boot(false);
    OfferWallService::SetCurrent(service);
    GameScene::Build(engine().scene());
    Run(2);
    UserManager::GetInstance()->SetCorns(1000);
  }
  MyTapjoyEventScript* Wall() { return MyTapjoyEventScript::GetInstance(); }
  int Coins() { return UserManager::GetInstance()->Corns(); }
  FakeOfferWall fake;
};

struct BalanceCase {
  const char* name;
  int balance;
  bool spends;
};

void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }

const BalanceCase kBalances[] = {
    {"Zero", 0, false},
    {"Negative", -40, false},
    {"One", 1, true},
    {"TwentyFive", 25, true},
};

class OfferWallBalances : public OfferWall, public ::testing::WithParamInterface<BalanceCase> {};

// A balance report alone never pays. A positive one leads to a spend request for the whole amount,
// and coins move only on the confirmation: 25 reported, 25 requested, 1025 after it.
TEST_P(OfferWallBalances, OnlyAPositiveBalanceIsSpentAndPaidOnItsConfirmation) {
  const BalanceCase& c = GetParam();
  BootWith(&fake);
  ASSERT_NE(fake.listener, nullptr);
  fake.Balance(c.balance);
  if (!c.spends) {
    EXPECT_TRUE(fake.spends.empty());
    EXPECT_EQ(Coins(), 1000);
    return;
  }
  ASSERT_EQ(fake.spends, std::vector<int>{c.balance});
  EXPECT_EQ(Coins(), 1000) << "nothing is paid before the spend is confirmed";
  // The first number is the amount spent, the second what remains on the service.
  fake.Spent(c.balance, 0);
  EXPECT_EQ(Coins(), 1000 + c.balance);
  if (c.balance == 25) {
    EXPECT_TRUE(WarningShown(kGot25));
  }
}

INSTANTIATE_TEST_SUITE_P(Balances, OfferWallBalances, ::testing::ValuesIn(kBalances),
                         [](const auto& info) { return std::string(info.param.name); });

// A slow spend: the rhythm's balance queries wait for it, so the same
// balance is never spent, or paid, twice.
TEST_F(OfferWall, ASlowSpendHoldsTheQueriesAndPaysOnce) {
  BootWith(&fake);
  fake.Balance(25);
  ASSERT_EQ(fake.spends.size(), 1u);
  const int queries = fake.balanceQueries;
  // Three query periods pass with the spend unanswered, and the count of queries must not move.
  Run(3 * MyTapjoyEventScript::CURRENCY_QUERY_FRAME_GAP);
  EXPECT_EQ(fake.balanceQueries, queries);
  fake.Balance(25);  // an answer to an older query
  EXPECT_EQ(fake.spends.size(), 1u);
  fake.Spent(25, 0);
  // The first confirmation ended the spend, so this one has nothing to settle and must add no
  // coins.
  fake.Spent(25, 0);  // repeated
  EXPECT_EQ(Coins(), 1025);
  Run(MyTapjoyEventScript::CURRENCY_QUERY_FRAME_GAP);
  EXPECT_GT(fake.balanceQueries, queries) << "the queries go on after the answer";
}

TEST_F(OfferWall, AFailedSpendPaysNothingAndTheBalanceIsPaidLaterOnce) {
  BootWith(&fake);
  fake.Balance(25);
  fake.SpendFailed();
  EXPECT_EQ(Coins(), 1000);
  // A failure has to end the waiting state too. Otherwise the next balance would be ignored and
  // the player's coins would stay on the service.
  EXPECT_FALSE(Wall()->SpendInFlight());
  fake.Balance(25);  // still on the service
  ASSERT_EQ(fake.spends.size(), 2u);
  fake.Spent(25, 0);
  EXPECT_EQ(Coins(), 1025);
}

// The payment is the smaller of the confirmed and the requested amount. First 10 of 25 are
// confirmed, giving 1010; then 15 are requested and 900 reported, which adds only 15 for 1025.
TEST_F(OfferWall, OnlyTheConfirmedAmountIsPaid) {
  BootWith(&fake);
  fake.Balance(25);
  fake.Spent(10, 15);
  EXPECT_EQ(Coins(), 1010);
  fake.Balance(15);
  fake.Spent(900, 0);  // never more than was asked
  EXPECT_EQ(Coins(), 1025);
}

TEST_F(OfferWall, TheWallBeforeItsContentShowsTheLoadingWarningAndRequestsNothing) {
  BootWith(&fake);
  const std::size_t requests = fake.requests.size();
  Wall()->ShowOfferWall();
  EXPECT_TRUE(WarningShown(MyTapjoyEventScript::LOADING));
  EXPECT_EQ(fake.requests.size(), requests);
  EXPECT_TRUE(fake.shows.empty());
  fake.contentReady = true;
  Wall()->ShowOfferWall();
  EXPECT_EQ(fake.shows.size(), 1u);
  // Dismissing it (its content used up) asks for new content at once.
  fake.contentReady = false;
  fake.listener->contentDismissed(MyTapjoyEventScript::PLACEMENT);
  EXPECT_EQ(fake.requests.size(), requests + 1);
}

// The desktop's wall over its local file.
TEST_F(OfferWall, TheLocalFileBalanceIsPaidOnceAndLowered) {
  {
    // Written before the boot, and the inner block closes the stream so the content is on disk
    // when the game reads it.
    std::ofstream out(dir_.path() / LocalOfferWall::FILE_NAME);
    out << R"({"balance": 40})";
  }
  services_["desktop_ads"] = "on";
  Boot();
  UserManager::GetInstance()->SetCorns(1000);
  Run(MyTapjoyEventScript::CURRENCY_QUERY_FRAME_GAP + 5);
  EXPECT_EQ(Coins(), 1040);
  // Three more periods would pay 40 again each time if the file had not been lowered to zero.
  Run(3 * MyTapjoyEventScript::CURRENCY_QUERY_FRAME_GAP);
  EXPECT_EQ(Coins(), 1040);
  std::ifstream in(dir_.path() / LocalOfferWall::FILE_NAME);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(LocalOfferWall::ParseBalance(text.str(), "balance"), 0);
}

// The desktop's wall over a small server that answers its spends slowly or
// with an error.
TEST_F(OfferWall, TheServerBalanceIsPaidOnceEvenWhenItsSpendFailsFirst) {
  int balance = 25;
  int spendCalls = 0;
  data_.On("GET", "/offerwall/balance", [&balance](const RecordedRequest&) {
    return Json("{\"currency\":\"coins\",\"balance\":" + std::to_string(balance) + "}");
  });
  data_.On("POST", "/offerwall/spend", [&balance, &spendCalls](const RecordedRequest& r) {
    // The first spend answers 503 and leaves the balance alone, so a later query still reports 25
    // and the game must try again.
    if (++spendCalls == 1) return Json("{\"error\":\"busy\"}", 503);
    const int amount = std::stoi(r.Field("amount"));
    balance -= amount;
    return Json("{\"spent\":" + std::to_string(amount) + ",\"balance\":" + std::to_string(balance) +
                "}");
  });
  services_["desktop_ads"] = "on";
  services_["offer_wall_server"] = data_.BaseUrl();
  Boot();
  UserManager::GetInstance()->SetCorns(1000);
  // Four rounds leave room for the failed spend, the repeat and further queries. Those find a
  // balance of 0 and start no third spend. Settle lets the server's answers arrive within each
  // round.
  for (int i = 0; i < 4; ++i) {
    Run(MyTapjoyEventScript::CURRENCY_QUERY_FRAME_GAP);
    ASSERT_TRUE(Settle());
    Run(2);
  }
  EXPECT_EQ(spendCalls, 2);
  EXPECT_EQ(Coins(), 1025);
  EXPECT_EQ(balance, 0);
}

}  // namespace

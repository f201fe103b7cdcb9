/*
 * Runs the Facebook device login against a local Graph server, along with the reads that follow
 * it. The login button asks for a code, the code dialog appears and the address is opened, and the
 * login status is polled until it yields a token or the login fails. Replies come from members
 * such as loginStatus, myScoreReply and friendsReply, or from routes on graph_, and must be set
 * before the request they answer. The tests then check coins, progress, credentials and what was
 * sent, logged or stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SocialSdk.h"
#include "player/UserManager.h"
#include "services/FacebookConnectButton.h"
#include "services/FacebookPlayer.h"
#include "services/ServicesFixture.h"
#include "stages/StageManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/windows/MessageWindow.h"

namespace {

using namespace std::chrono_literals;
using testing_support::FakeReply;
using testing_support::RecordedRequest;

constexpr const char* kRewarded = "Facebook connection established! Reward 2000 Coins!";
constexpr const char* kFailed = "Facebook login failed!";

class FacebookLoginTest : public ServicesFixture {
 protected:
  int Coins() { return UserManager::GetInstance()->Corns(); }
  int GraphReads() {
    int n = 0;
    // The login itself uses only POST, so a count of zero GETs shows that nothing was read after a
    // failed login.
    for (const RecordedRequest& r : graph_.Requests()) n += r.method == "GET" ? 1 : 0;
    return n;
  }
  MessageWindow* Mw() { return MessageWindow::GetInstance(); }
  // The type is checked too, because the same window also shows the warnings.
  bool CodeShown() {
    return Mw()->IsMessageWindowOn() &&
           Mw()->Type() == MessageWindow::MESSAGE_WINDOW_FACEBOOK_DEVICE_LOGIN;
  }
};

TEST_F(FacebookLoginTest, TheDeviceLoginShowsACodeOpensTheAddressAndPollsUntilTheToken) {
  Boot();
  Run(2);
  Panel()->NotifyLoginButtonClicked();
  ASSERT_TRUE(RunUntil([this] { return CodeShown(); }));
  EXPECT_NE(DialogText().find("ABCD-1234"), std::string::npos) << DialogText();
  EXPECT_NE(DialogText().find("www.facebook.com/device"), std::string::npos);
  // Comparing the whole list also proves that the address was opened just once.
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://www.facebook.com/device"}));

  const RecordedRequest ask = graph_.Requests("POST", "/device/login").at(0);
  EXPECT_EQ(ask.FieldNames(), (std::vector<std::string>{"access_token", "scope"}));
  // No user token exists at this point, so the request identifies the app, with its id and client
  // token joined by a bar.
  EXPECT_EQ(ask.Field("access_token"), std::string(kAppId) + "|" + kClientToken);
  EXPECT_EQ(ask.Field("scope"), "public_profile,email,user_friends");

  // Two polls five seconds apart need 600 frames; 2000 leaves room for the replies.
  ASSERT_TRUE(RunUntil([this] { return Panel()->IsLoggedIn(); }, 2000));
  // Polled at the interval the reply asked for: the first answer was "pending".
  const auto polls = graph_.Requests("POST", "/device/login_status");
  ASSERT_EQ(polls.size(), 2u);
  EXPECT_EQ(polls[0].Field("code"), "DEVICE-CODE-1");
  // The lower bound: two waits of 5 s at 60 frames each second. Polling any faster would arrive
  // sooner.
  EXPECT_GE(engine().frameCount(), 600);
  EXPECT_FALSE(CodeShown()) << "the code dialog goes once the login is through";
  EXPECT_EQ(platform::SocialSdk::Current()->CurrentToken()->userId, kMyId);

  ASSERT_TRUE(Settle());
  // The Graph reads carry the token in a header, never in an address.
  ASSERT_GE(GraphReads(), 5);
  for (const RecordedRequest& r : graph_.Requests()) {
    // The image file is a plain download and not a Graph query, so its header is left out of the
    // check.
    if (r.method != "GET" || r.path == "/pics/me.png") continue;
    EXPECT_EQ(r.authorization, std::string("Bearer ") + kAccessToken) << r.target;
    EXPECT_EQ(r.target.find(kAccessToken), std::string::npos) << r.target;
  }
  // The Graph reads are the game's own queries, sent as they are written.
  std::vector<std::string> targets;
  for (const RecordedRequest& r : graph_.Requests()) {
    if (r.method == "GET") targets.push_back(r.target);
  }
  // Only presence is checked, not order. The targets must match character for character, so an
  // escaped comma or bracket would fail.
  for (const char* query :
       {"/me?fields=id", "/me/permissions", FacebookLeaderboardPannel::GRAPH_PLAYER_INFO,
        FacebookLeaderboardPannel::GRAPH_MY_SCORE, FacebookLeaderboardPannel::GRAPH_FRIENDS,
        FacebookLeaderboardPannel::GRAPH_SCORES, "/2002/picture?g&width=128&height=128"}) {
    EXPECT_NE(std::find(targets.begin(), targets.end(), query), targets.end()) << query;
  }
  EXPECT_EQ(std::string(FacebookLeaderboardPannel::GRAPH_PLAYER_INFO),
            "/me?fields=id,first_name,name,picture.width(120).height(120)");
  EXPECT_EQ(Panel()->MyFirstName(), "Ann");
  EXPECT_EQ(FacebookPlayer::GetInstance()->PlayerName(), "Ann");
}

TEST_F(FacebookLoginTest, TheFirstLoginPaysItsRewardOnceAcrossLogoutsAndRestarts) {
  Boot();
  Run(2);
  ASSERT_EQ(Coins(), 2000);
  Panel()->NotifyLoginButtonClicked();
  ASSERT_TRUE(RunUntil([this] { return Panel()->IsLoggedIn(); }, 2000));
  EXPECT_TRUE(WarningShown(kRewarded)) << DialogText();
  // The starting 2000 plus the reward of 2000.
  EXPECT_EQ(Coins(), 4000);
  ASSERT_TRUE(Settle());

  // Counted now and compared after the click, so the check does not depend on how many requests
  // came before.
  const int asked = graph_.Count("POST", "/device/login");
  Panel()->NotifyLoginButtonClicked();  // logged in: nothing
  Run(5);
  EXPECT_EQ(graph_.Count("POST", "/device/login"), asked);

  platform::SocialSdk::Current()->LogOut();
  // The login succeeds again but must not pay again, so the record of the reward has to outlive
  // the logout.
  ASSERT_TRUE(LogIn());
  EXPECT_EQ(Coins(), 4000);

  platform::SocialSdk::Current()->LogOut();
  // Repeats the check through the stored state, since nothing held in memory survives this.
  Restart();
  Run(2);
  EXPECT_FALSE(Panel()->IsLoggedIn()) << "a logout holds across a restart";
  ASSERT_TRUE(LogIn());
  EXPECT_EQ(Coins(), 4000);
  EXPECT_FALSE(WarningShown(kRewarded));
}

TEST_F(FacebookLoginTest, TheConnectLabelOffersTheRewardTheLoginPays) {
  // The first argument is whether the player is logged in, the second whether the reward was
  // already paid. The amount is offered only when both are false.
  EXPECT_EQ(FacebookConnectButton::RewardText(false, false), "Connect get 2000");
  EXPECT_EQ(FacebookConnectButton::RewardText(false, true), "Connect");
  EXPECT_EQ(FacebookConnectButton::RewardText(true, true), "Connected");
}

// One way for a login to fail: the answer to the code request, the answers to the polls, and
// whether the player cancels.
struct OutcomeCase {
  const char* name;
  std::vector<FakeReply> status;  // the status replies in turn
  FakeReply codeReply;
  bool cancel;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// The code lasts 60 s and may be polled every 5 s, so a login nobody confirms runs out after about
// 3600 frames.
FakeReply Code(const std::string& uri = "https://www.facebook.com/device") {
  FakeReply r;
  r.body = R"({"code":"DEVICE-CODE-1","user_code":"ABCD-1234","verification_uri":")" + uri +
           R"(","expires_in":60,"interval":5})";
  return r;
}

// The subcode drives the polling in these tests: 1349174 keeps it going, while 1349152 ends it as
// expired.
FakeReply Error(int code, int subcode, int status = 400) {
  FakeReply r;
  r.status = status;
  r.body = R"({"error":{"message":"nope","code":)" + std::to_string(code) + R"(,"error_subcode":)" +
           std::to_string(subcode) + "}}";
  return r;
}

// Neither the status nor the body is usable, so no code can be taken from it.
FakeReply Broken() {
  FakeReply r;
  r.status = 500;
  r.body = "server on fire";
  return r;
}

// The last two cases differ from a good reply only in the address, one being plain http and the
// other holding a space and a semicolon. Both must end like any other failed login.
const OutcomeCase kOutcomes[] = {
    {"CancelledOnTheCodeDialog", {Error(31, 1349174)}, Code(), true},
    {"Refused", {Error(31, 1349174), Error(190, 0)}, Code(), false},
    {"CodeExpired", {Error(31, 1349152)}, Code(), false},
    {"NeverConfirmed", {Error(31, 1349174)}, Code(), false},
    {"NoCode", {Error(31, 1349174)}, Broken(), false},
    {"CodeAddressNotHttps", {Error(31, 1349174)}, Code("http://www.facebook.com/device"), false},
    {"CodeAddressWithAShellTrick", {Error(31, 1349174)}, Code("https://x.com/a b;rm -rf"), false},
};

class LoginOutcomes : public FacebookLoginTest,
                      public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(LoginOutcomes, AFailedOrCancelledLoginSendsNothingAndPaysNothing) {
  const OutcomeCase& c = GetParam();
  // Replaces the fixture's usual answer, and has to be in place before the button is pressed.
  graph_.Reply("POST", "/device/login", c.codeReply);
  loginStatus = c.status;
  Boot();
  Run(2);
  Panel()->NotifyLoginButtonClicked();
  if (c.cancel) {
    // The cancel needs the code dialog on screen, since it is given as that dialog's answer.
    ASSERT_TRUE(RunUntil([this] { return CodeShown(); }));
    Mw()->OnMessageNO();
  }
  // 6000 frames are 100 s, enough for the code's 60 s to run out in the case that is never
  // confirmed.
  ASSERT_TRUE(RunUntil([this] { return WarningShown(kFailed); }, 6000)) << DialogText();
  ASSERT_TRUE(Settle());
  // 700 frames are over 11 s, longer than the ten-second upload delay, so a late upload would be
  // caught below.
  Run(700);
  EXPECT_FALSE(Panel()->IsLoggedIn());
  EXPECT_EQ(Coins(), 2000);
  EXPECT_EQ(GraphReads(), 0);
  EXPECT_TRUE(data_.Actions("get").empty());
  EXPECT_TRUE(data_.Actions("add").empty());
  EXPECT_EQ(Panel()->currentView, FacebookLeaderboardPannel::VIEW_LOGIN);
  EXPECT_TRUE(platform::CredentialStore::Current()->Get("facebook_access_token").empty());
}

INSTANTIATE_TEST_SUITE_P(Device, LoginOutcomes, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacebookLoginTest, AskedToPollSlowerItWaitsLongerAndStillLogsIn) {
  // The first answer asks for slower polling, the second is still pending and the third brings the
  // token.
  loginStatus = {Error(31, 1349172), Error(31, 1349174),
                 Json(std::string(R"({"access_token":")") + kAccessToken + R"("})")};
  Boot();
  Run(2);
  Panel()->NotifyLoginButtonClicked();
  ASSERT_TRUE(RunUntil([this] { return graph_.Count("POST", "/device/login_status") == 1; }));
  const auto first = engine().frameCount();
  ASSERT_TRUE(RunUntil([this] { return graph_.Count("POST", "/device/login_status") == 2; }));
  // The interval of 5 s grows by 5 s, so the gap between the first two polls is at least 600
  // frames.
  EXPECT_GE(engine().frameCount() - first, 10 * 60) << "5 s more than asked";
  ASSERT_TRUE(RunUntil([this] { return Panel()->IsLoggedIn(); }, 2000));
}

struct ScoreCase {
  const char* name;
  std::string reply;
  int highest;
  int wantHighest;
  bool synced;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

// The score is pasted in as raw JSON, so "-3" becomes a negative number and a quoted "40" a
// string. Id 1001 is the player's own.
std::string MyScore(const std::string& score, const std::string& id = "1001") {
  return R"({"data":[{"score":)" + score + R"(,"user":{"id":")" + id +
         R"(","name":"Ann Lee"},"application":{"id":"4242"}}]})";
}

// Only a number under the player's own id that is above the local stage counts: 30 against 10
// gives 30, and 5000 stops at 299. In the other cases nothing changes and no warning appears.
const ScoreCase kScores[] = {
    {"HigherUnlocksUpToIt", MyScore("30"), 10, 30, true},
    {"EqualChangesNothing", MyScore("10"), 10, 10, false},
    {"LowerChangesNothing", MyScore("4"), 10, 10, false},
    {"SomeoneElsesEntryIsNotMine", MyScore("50", "9999"), 10, 10, false},
    {"BeyondTheMapStopsAtItsEnd", MyScore("5000"), 10, 299, true},
    {"NegativeIsIgnored", MyScore("-3"), 0, 0, false},
    {"TextIsNotAScore", MyScore("\"40\""), 10, 10, false},
    {"NoDataList", R"({"error_free":true})", 10, 10, false},
};

class ScoreSync : public FacebookLoginTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreSync, OnlyAHigherStoredScoreRaisesTheProgress) {
  const ScoreCase& c = GetParam();
  PlantProgress(c.highest, 2000);
  PlantLogin();
  myScoreReply = c.reply;
  Boot();
  // The score request has to be seen before settling, or the unchanged cases could pass without
  // any reply being handled.
  ASSERT_TRUE(RunUntil([this] { return graph_.Count("GET", "/me/scores") == 1; }));
  ASSERT_TRUE(Settle());
  Run(2);
  EXPECT_EQ(StageManager::HighestStage(), c.wantHighest);
  EXPECT_EQ(WarningShown("Have synced your game progress to this device! Have Fun!"), c.synced);
  if (c.synced) {
    // The avatar stands at the stage to play next: 30 puts it at 31 and 299 at 300, which is also
    // the upper limit.
    const int at = std::min(c.wantHighest + 1, 300);
    EXPECT_EQ(FacebookPlayer::GetInstance()->playerObj->localPosition(),
              FacebookPlayer::AvatarPosition(at));
  }
}

INSTANTIATE_TEST_SUITE_P(Facebook, ScoreSync, ::testing::ValuesIn(kScores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacebookLoginTest, AProfileThatCannotBeReadLogsThePlayerOut) {
  // The game asks /me twice. The id query succeeds, so the login goes through; only the later
  // query for the name fails.
  graph_.On("GET", "/me", [](const RecordedRequest& r) {
    if (r.target.find("first_name") == std::string::npos) return Json(R"({"id":"1001"})");
    return Json(R"({"error":{"code":2}})", 500);
  });
  FakeReply late = Json(friendsReply);
  // Holding the friends reply keeps it from changing the panel's text before the checks below.
  late.hold = 20s;
  graph_.Reply("GET", "/me/friends", late);
  Boot();
  Run(2);
  Panel()->NotifyLoginButtonClicked();
  ASSERT_TRUE(RunUntil([this] { return graph_.Count("GET", "/me") == 2; }, 2000));
  ASSERT_TRUE(RunUntil([this] { return !Panel()->IsLoggedIn(); }));
  EXPECT_EQ(Panel()->loadingText->text, "Retrieve facebook profile failed.");
  EXPECT_EQ(Panel()->currentView, FacebookLeaderboardPannel::VIEW_LOGIN);
  // Logging out has to remove both stored entries, or the next start could bring the session back.
  EXPECT_TRUE(platform::CredentialStore::Current()->Get("facebook_access_token").empty());
  EXPECT_TRUE(platform::CredentialStore::Current()->Get("FacebookTokenRecord").empty());
  // Lets the held reply go before the fixture is taken down.
  graph_.server().Release();
}

TEST_F(FacebookLoginTest, NoTokenSecretOrPagingAddressReachesTheLogOrTheStore) {
  Boot();
  Run(2);
  ASSERT_TRUE(LogIn());
  Run(5);
  ASSERT_EQ(Panel()->GetFriendsCount(), 2);
  // The file is read after the shutdown, when the game has finished writing to it.
  Shutdown();
  const std::string store = SettingsFileBytes();
  // Without this, an empty file would pass every search below.
  ASSERT_FALSE(store.empty());
  for (const char* secret : {"PLANTED-PAGING-SECRET", kAccessToken, kClientToken}) {
    EXPECT_EQ(store.find(secret), std::string::npos) << secret << " in the store";
    EXPECT_FALSE(Logged(secret)) << secret << " in the log";
  }
  // What is kept of the friends is their checked list.
  auto reopened = platform::SettingsStore::Open(dir_.path());
  // The list is rebuilt with just the first name and id of each friend, so anything else in the
  // reply, paging included, is left behind.
  EXPECT_EQ(reopened->GetString("FacebookFriendsRecord"),
            R"({"data":[{"first_name":"Bea","id":"2002"},{"first_name":"Cy","id":"3003"}]})");
}

}  // namespace

/*
 * Checks how coins and the highest stage are synced with the data server, using a local HTTP
 * server whose replies the tests choose. With a stored Facebook id, Boot leads to a read whose
 * reply may raise both values, and later coin changes lead to a delayed upload. data_ records the
 * requests, and tests pick them out by their action field: get, add, launch or pay. Delays are
 * counted in frames, 60 to the second, while the server's holds are given in real time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "player/UserManager.h"
#include "services/DataServerManager.h"
#include "services/ServicesFixture.h"
#include "stages/StageManager.h"
#include "support/LocalHttpServer.h"
#include "ui/windows/MessageWindow.h"

namespace {

using namespace std::chrono_literals;
using testing_support::FakeReply;
using testing_support::RecordedRequest;

constexpr const char* kSynced = "Have synced your game progress to this device! Have Fun!";

class DataServerTest : public ServicesFixture {
 protected:
  // The server holds this record for every read; other actions get "ok".
  void ServeRecord(const std::string& reply, std::chrono::milliseconds hold = 0ms) {
    // The lambda copies reply and hold because it answers requests long after this function has
    // returned. Calling ServeRecord again puts a new answer in place.
    data_.On("POST", kDataPath, [reply, hold](const RecordedRequest& r) {
      FakeReply f = Json(r.Field("action") == "get" ? reply : "ok");
      // Only reads are held back, so a launch report or an upload never adds to the number of held
      // requests.
      if (r.Field("action") == "get") f.hold = hold;
      return f;
    });
  }
  DataServerManager* Server() { return DataServerManager::GetInstance(); }
  int Coins() { return UserManager::GetInstance()->Corns(); }
  int Adds() { return static_cast<int>(data_.Actions("add").size()); }
  // Boots and lets the first read be answered and applied.
  void BootAndRead() {
    // Needs a Facebook id planted beforehand: without one no read is sent, and the wait below
    // fails.
    Boot();
    // Waiting for the read to arrive first makes sure that Settle has a request to wait for.
    ASSERT_TRUE(RunUntil([this] { return !data_.Actions("get").empty(); }));
    ASSERT_TRUE(Settle());
    Run(2);
  }
};

// One server reply, with the local progress and coins planted before it and those expected after
// it.
struct ReadCase {
  const char* name;
  std::string reply;
  int highest, coins;          // before
  int wantHighest, wantCoins;  // after
  bool synced;                 // the warning shows
};

// GoogleTest picks this up to print a case by name in failures rather than as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Deep(3) gives [[[]]]. At 20000 levels this is well-formed JSON of 40000 characters, so depth is
// what it tests.
std::string Deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Progress decides first. A higher server stage is taken over and shows the warning, an equal one
// may only raise coins, and a lower one changes nothing, however much money comes with it. Numbers
// may arrive as strings: "9" and "3500.75" against 5 and 2000 give stage 9 and 3500 coins, the
// fraction cut off. Coins stop at 999999 and progress at 299. A record with an unusable member is
// dropped whole, even when its other members are fine.
const ReadCase kReadCases[] = {
    {"NoRecord", "false", 5, 2000, 5, 2000, false},
    {"Malformed", R"({"coins":0,"money":)", 5, 2000, 5, 2000, false},
    {"NotAnObject", R"([1,2,3])", 5, 2000, 5, 2000, false},
    {"MemberMissing", R"({"coins":0,"money":9000})", 5, 2000, 5, 2000, false},
    {"NewerProgressKeepsMoreLocalCoins", R"({"coins":0,"money":100,"cur_process":20})", 5, 2000, 20,
     2000, true},
    {"NewerProgressAndMoreMoney", R"({"coins":"0","money":"3500.75","cur_process":"9"})", 5, 2000,
     9, 3500, true},
    {"EqualProgressRaisesCoins", R"({"coins":0,"money":5000,"cur_process":5})", 5, 2000, 5, 5000,
     false},
    {"EqualProgressNeverLowersCoins", R"({"coins":0,"money":-300,"cur_process":5})", 5, 2000, 5,
     2000, false},
    {"OlderProgressWithMoreMoneyChangesNothing", R"({"coins":0,"money":9000,"cur_process":3})", 5,
     2000, 5, 2000, false},
    {"MoneyAboveTheCapStopsAtIt", R"({"coins":0,"money":5e9,"cur_process":5})", 5, 2000, 5, 999999,
     false},
    {"MoneyBeyondAnyIntegerStopsAtTheCap", R"({"coins":0,"money":1e300,"cur_process":5})", 5, 2000,
     5, 999999, false},
    {"InfiniteMoneyIsNotANumber", R"({"coins":0,"money":"1e400","cur_process":5})", 5, 2000, 5,
     2000, false},
    {"NaNMoneyIsNotANumber", R"({"coins":0,"money":"nan","cur_process":5})", 5, 2000, 5, 2000,
     false},
    {"ProgressPastTheMapStopsAtItsEnd", R"({"coins":0,"money":0,"cur_process":99999})", 5, 2000,
     299, 2000, true},
    {"NegativeProgressIsIgnored", R"({"coins":0,"money":9000,"cur_process":-7})", 0, 2000, 0, 2000,
     false},
    {"FractionalProgressIsNotAStage", R"({"coins":0,"money":9000,"cur_process":12.5})", 5, 2000, 5,
     2000, false},
    {"CoinsBeyond32BitsSpoilTheRecord", R"({"coins":99999999999,"money":9000,"cur_process":5})", 5,
     2000, 5, 2000, false},
    {"DeeplyNestedReply", Deep(20000), 5, 2000, 5, 2000, false},
    {"ReplyTooLargeToBeARecord",
     R"({"coins":0,"money":9000,"cur_process":5,"pad":")" + std::string(70000, 'x') + R"("})", 5,
     2000, 5, 2000, false},
};

// Joins the fixture's helpers with GetParam, which TEST_P needs.
class ReadReplies : public DataServerTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadReplies, RaiseProgressAndCoinsOnlyUpwardsAndWithinTheCaps) {
  const ReadCase& c = GetParam();
  // Planted ahead of Boot, since the game loads its progress while starting.
  PlantProgress(c.highest, c.coins);
  PlantString("FacebookIdStored", kMyId);
  ServeRecord(c.reply);
  BootAndRead();

  EXPECT_EQ(StageManager::HighestStage(), c.wantHighest);
  EXPECT_EQ(Coins(), c.wantCoins);
  EXPECT_EQ(WarningShown(kSynced), c.synced) << DialogText();
  EXPECT_FALSE(Server()->ReadUnderWay()) << "a reply of any kind ends the read";
  if (c.wantHighest > c.highest) {
    // A highest stage of n opens stage n + 1: 20 checks stage 21, and 299 checks 300, the last
    // one.
    EXPECT_FALSE(StageManager::StageLocked(c.wantHighest + (c.wantHighest < 300 ? 1 : 0)));
  }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Server, ReadReplies, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataServerTest, TenCoinChangesInTenSecondsGiveOneUploadOfTheBalanceWhenSent) {
  PlantProgress(4, 1000);
  PlantString("FacebookIdStored", kMyId);
  ServeRecord("false");
  BootAndRead();
  // The baseline: a read that brings no record must not cause an upload by itself.
  ASSERT_EQ(Adds(), 0);

  // Ten rounds of 54 frames make 540 frames, or 9 s, which ends just short of the ten-second
  // delay.
  for (int i = 0; i < 10; ++i) {
    UserManager::GetInstance()->AddCorns(1);
    Run(54);  // 0.9 s
  }
  EXPECT_EQ(Adds(), 0) << "nothing before ten seconds";
  ASSERT_TRUE(RunUntil([this] { return Adds() == 1; }));
  // Long enough for two more delays of ten seconds, so an upload per change or a repeated one
  // would show up.
  Run(1500);  // 25 s more
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Adds(), 1);
  // 1000 plus ten single coins. The balance is read when the upload is sent; taken at the first
  // change it would be 1001.
  EXPECT_EQ(data_.Actions("add")[0].Field("money"), "1010");
  EXPECT_EQ(data_.Actions("add")[0].Field("cur_process"), "4");
}

TEST_F(DataServerTest, AChangeWhileTheUploadIsInFlightIsUploadedAfterIt) {
  PlantString("FacebookIdStored", kMyId);
  // Captured by reference, so the test can switch the handler's behaviour between two uploads.
  bool holdAdds = true;
  data_.On("POST", kDataPath, [&holdAdds](const RecordedRequest& r) {
    FakeReply f = Json(r.Field("action") == "get" ? "false" : "ok");
    if (r.Field("action") == "add" && holdAdds) f.hold = 20s;
    return f;
  });
  BootAndRead();
  UserManager::GetInstance()->SetCorns(700);
  // Once the server holds a request, the first upload is certain to be in flight and to carry 700.
  ASSERT_TRUE(RunUntil([this] { return data_.server().Held() == 1; }));
  UserManager::GetInstance()->SetCorns(800);  // while the first is on its way
  // Cleared before Release, or the follow-up upload would be held as well.
  holdAdds = false;
  data_.server().Release();
  ASSERT_TRUE(RunUntil([this] { return Adds() == 2; }, 4000));
  ASSERT_TRUE(Settle());
  // 15 s, longer than the upload delay, to show that no third upload follows.
  Run(900);
  EXPECT_EQ(Adds(), 2);
  EXPECT_EQ(data_.Actions("add")[0].Field("money"), "700");
  EXPECT_EQ(data_.Actions("add")[1].Field("money"), "800");
  // The change made during the flight must survive the end of the first upload, and be cleared
  // only by its own.
  EXPECT_FALSE(Server()->UploadPending());
}

TEST_F(DataServerTest, UploadsForAnIdWaitUntilItsFirstReadHasAnswered) {
  PlantProgress(2, 500);
  PlantString("FacebookIdStored", kMyId);
  ServeRecord(R"({"coins":0,"money":4000,"cur_process":30})", 20s);
  Boot();
  ASSERT_TRUE(RunUntil([this] { return data_.server().Held() == 1; }));
  // The balance becomes 501. If it were uploaded now, it would replace the 4000 on the server.
  UserManager::GetInstance()->AddCorns(1);
  Run(1200);  // 20 s of game time: the upload is due, the read is not answered
  EXPECT_EQ(Adds(), 0) << "no upload may overwrite a record not read yet";

  data_.server().Release();
  ASSERT_TRUE(RunUntil([this] { return Adds() == 1; }));
  ASSERT_TRUE(Settle());
  // The upload carries what the read brought back.
  EXPECT_EQ(data_.Actions("add")[0].Field("cur_process"), "30");
  // The read raised 501 to 4000 before the waiting upload was put together.
  EXPECT_EQ(data_.Actions("add")[0].Field("money"), "4000");
}

TEST_F(DataServerTest, AServerThatNeverAnswersDoesNotHangTheSync) {
  // Far below the 5 s hold, so the client gives up before the server answers.
  httpTimeoutMs_ = 400;
  PlantProgress(5, 2000);
  PlantString("FacebookIdStored", kMyId);
  ServeRecord(R"({"coins":0,"money":9000,"cur_process":50})", 5s);
  Boot();
  // The read must be seen to start first: before that the next condition is already true and would
  // prove nothing.
  ASSERT_TRUE(RunUntil([this] { return Server()->ReadUnderWay(); }));
  ASSERT_TRUE(RunUntil([this] { return !Server()->ReadUnderWay(); }, 20000));
  EXPECT_TRUE(Logged("DataServer ReadUserDataFromServerCo  POST error"));
  EXPECT_EQ(StageManager::HighestStage(), 5);

  // The held request is let go and the answer replaced by one without a hold, so that the retry
  // can succeed.
  data_.server().Release();
  ServeRecord(R"({"coins":0,"money":9000,"cur_process":50})");
  // True means that a new read has started; the one that timed out must not block it.
  EXPECT_TRUE(Server()->ReadUserDataFromServer());
  ASSERT_TRUE(RunUntil([this] { return StageManager::HighestStage() == 50; }));
  EXPECT_EQ(Coins(), 9000);
}

TEST_F(DataServerTest, WithoutAnIdOnlyTheLaunchReportGoesOutFiveSecondsAfterStart) {
  ServeRecord("false");
  Boot();
  // Five seconds are 300 frames, so this stops one frame short.
  Run(299);
  EXPECT_TRUE(data_.Requests().empty()) << "nothing before five seconds";
  // Without an id, reads and uploads are refused at the call with false, and no request leaves.
  EXPECT_FALSE(Server()->ReadUserDataFromServer());
  EXPECT_FALSE(Server()->UploadUserData());
  ASSERT_TRUE(RunUntil([this] { return !data_.Actions("launch").empty(); }, 60));
  // 20 s, past the ten-second upload delay, so a stray read or upload would be counted below.
  Run(1200);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(data_.Requests().size(), 1u);
  EXPECT_TRUE(Logged("DataServer ReadUserDataFromServer Facebook not login"));
}

TEST_F(DataServerTest, EveryRequestCarriesItsFieldsInOrderAndOnlyReadsAndUploadsTheToken) {
  PlantProgress(7, 1234);
  // Unlike a bare planted id, this gives the game an access token as well, which the header checks
  // below rely on.
  PlantLogin();
  ServeRecord("false");
  BootAndRead();
  UserManager::GetInstance()->AddCorns(1);
  DataServerManager::GetInstance()->UploadPaymentData(4);
  // The launch report and the upload have different delays, so both are waited for.
  ASSERT_TRUE(RunUntil([this] { return Adds() >= 1 && !data_.Actions("launch").empty(); }));
  ASSERT_TRUE(Settle());

  using Names = std::vector<std::string>;
  // at throws when nothing was recorded, which fails the test instead of reading past the end.
  const RecordedRequest get = data_.Actions("get").at(0);
  EXPECT_EQ(get.FieldNames(), (Names{"action", "game_name", "facebook_id"}));
  EXPECT_EQ(get.Field("game_name"), "Brimvale");
  EXPECT_EQ(get.Field("facebook_id"), kMyId);
  // The latest upload, because the wait above allows more than one.
  const RecordedRequest add = data_.Actions("add").back();
  EXPECT_EQ(add.FieldNames(), (Names{"action", "game_name", "facebook_id", "coins", "money",
                                     "cur_process", "device", "other"}));
  EXPECT_EQ(add.Field("coins"), "0");
  EXPECT_EQ(add.Field("money"), "1235");
  EXPECT_EQ(add.Field("cur_process"), "7");
  EXPECT_EQ(add.Field("other"), "android");
  const RecordedRequest launch = data_.Actions("launch").at(0);
  EXPECT_EQ(launch.FieldNames(), (Names{"action", "game_name", "coins", "money", "cur_process",
                                        "device_id", "platform"}));
  const RecordedRequest pay = data_.Actions("pay").at(0);
  EXPECT_EQ(pay.FieldNames(), (Names{"action", "game_name", "money", "device_id", "platform"}));
  EXPECT_EQ(pay.Field("money"), "4");

  // One random id of this install, the same in every request and run.
  const std::string device = add.Field("device");
  // The same id travels as device in uploads and as device_id in launch and payment reports.
  EXPECT_EQ(device.size(), 32u);
  EXPECT_EQ(launch.Field("device_id"), device);
  EXPECT_EQ(pay.Field("device_id"), device);

  const std::string bearer = std::string("Bearer ") + kAccessToken;
  EXPECT_EQ(get.authorization, bearer);
  EXPECT_EQ(add.authorization, bearer);
  // Reports that name no Facebook user go out without the token, even while one is logged in.
  EXPECT_EQ(launch.authorization, "");
  EXPECT_EQ(pay.authorization, "");
  EXPECT_FALSE(Logged(kAccessToken));

  // The server's records outlast the restart, so the second run's launch report has index 1.
  Restart();
  ASSERT_TRUE(RunUntil([this] { return data_.Actions("launch").size() == 2; }));
  EXPECT_EQ(data_.Actions("launch")[1].Field("device_id"), device);
}

TEST_F(DataServerTest, ThePaymentReportGoesAtOnce) {
  ServeRecord("false");
  Boot();
  Run(1);
  DataServerManager::GetInstance()->UploadPaymentData(18);
  // 100 frames are well under the 300 that the launch report waits, so passing shows that payments
  // skip that delay.
  ASSERT_TRUE(RunUntil([this] { return !data_.Actions("pay").empty(); }, 100));
  EXPECT_LT(engine().frameCount(), 100);
  EXPECT_EQ(data_.Actions("pay")[0].Field("money"), "18");
  EXPECT_TRUE(Logged("DataServer UploadPaymentData enter money=18"));
}

TEST_F(DataServerTest, ProgressKeptOnTheServerComesBackOnAnotherMachine) {
  // The first machine: the player logs in, plays, and the server keeps it.
  std::string stored = "false";
  // Acts as a tiny database: an upload overwrites stored, and a read gives it back with the
  // numbers as strings.
  data_.On("POST", kDataPath, [&stored](const RecordedRequest& r) {
    if (r.Field("action") == "add")
      stored = R"({"coins":"0","money":")" + r.Field("money") + R"(","cur_process":")" +
               r.Field("cur_process") + R"("})";
    return Json(r.Field("action") == "get" ? stored : "ok");
  });
  PlantProgress(42, 31337);
  Boot();
  Run(2);
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(RunUntil([this] { return Adds() >= 1; }, 2000));
  ASSERT_TRUE(Settle());
  // The planted 31337 plus the 2000 coins paid for the first login.
  EXPECT_EQ(stored, R"({"coins":"0","money":"33337","cur_process":"42"})");

  // Another machine: a fresh data folder, the same player logs in there.
  Shutdown();
  // Both files go after Shutdown, once the game has stopped using them. That leaves stored as the
  // one place where the progress survives.
  std::filesystem::remove_all(dir_.path() / "settings.db");
  std::filesystem::remove_all(dir_.path() / "credentials.json");
  Boot();
  Run(2);
  ASSERT_EQ(StageManager::HighestStage(), 0);
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(RunUntil([] { return StageManager::HighestStage() == 42; }));
  // A fresh install has 2000 coins and the login pays 2000 more. The server's 33337 takes the
  // place of those 4000 and is not added to them.
  EXPECT_EQ(UserManager::GetInstance()->Corns(), 33337);
}

}  // namespace

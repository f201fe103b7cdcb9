/*
 * Checks when AdBannerManager reserves room for a banner, which of two networks shows an
 * interstitial, how failed loads are retried and what a restart keeps. The banner cases build a
 * Game directly; the others use AdManagerTest, whose Start boots the engine without the game scene
 * and puts counting fakes in place of the networks. Settings and services_ must be set before
 * Start, as the new engine takes them then. Time is counted in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/SettingsStore.h"
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "services/AdsFakes.h"
#include "services/RewardAdManager.h"
#include "services/ServicesFixture.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::FakeReply;

constexpr const char* kConfigPath = "/VoskAdsConfig/InterstitialConfig.php";

// ---- the banner band by screen shape ----

struct BandCase {
  const char* name;
  int w, h;
  bool adsRemoved;
  bool band;  // a band is reserved and the banner is asked for
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

// The rows at 640 wide fix the limit: 1130 gives (1130 - 960) / 2 = 85 and a banner, 1129 gives
// 84.5 and none, so a band of exactly 85 still counts.
const BandCase kBandCases[] = {
    {"TallPhoneShowsABanner", 1080, 1920, false, true},      // band 88.9
    {"SlightlyShorterShowsNone", 1080, 1900, false, false},  // band 82.9
    {"TabletHasANegativeBand", 768, 1024, false, false},
    {"DesignShapeHasNoBand", 640, 960, false, false},
    {"ExactlyTheBannerHeight", 640, 1130, false, true},  // band 85.0
    {"OnePixelShort", 640, 1129, false, false},
    {"VeryTallPhone", 1080, 2400, false, true},
    {"AdsRemovedKeepTheWholeScreen", 1080, 2400, true, false},
};

class BannerBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(BannerBand, ReservesTheBandOnlyOnTallScreensWithAdsOn) {
  const BandCase& c = GetParam();
  testing_support::TempDir dir;
  if (c.adsRemoved) {
    auto store = platform::SettingsStore::Open(dir.path());
    store->SetInt(AdBannerManager::RECORD_NAME, 1);
    store->Save();
  }
  platform::Engine::Options options;
  options.dataDir = dir.path();
  options.screenWidth = c.w;
  options.screenHeight = c.h;
  Game game(options);
  auto activity = std::make_shared<FakeActivity>();
  auto* ads = game.engine().scene().CreateObject("Ads")->AddComponent<AdBannerManager>();
  ads->activity = activity;
  for (int i = 0; i < 3; ++i) game.engine().Step();
  EXPECT_EQ(ads->WillDisplayAD(), c.band);
  // WillDisplayADFor is given a screen size and no setting, so the row whose false comes from the
  // stored setting is left out: 1080 x 2400 alone is tall enough, as the VeryTallPhone row shows.
  if (!c.adsRemoved) {
    EXPECT_EQ(AdBannerManager::WillDisplayADFor(c.w, c.h), c.band);
  }
  // The banner is set up once, and only where a band is reserved.
  EXPECT_EQ(activity->Count("ShowAdmobBanner"), c.band ? 1 : 0);
  EXPECT_EQ(ads->bannerInitFlag, c.band);
}

// The returned name becomes part of the test name, so names in a table must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, BannerBand, ::testing::ValuesIn(kBandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BannerBandFigures, MatchTheLayoutArithmetic) {
  // Scaled to 640 wide, 1080 x 1920 is 1137.78 high; half of the 177.78 beyond 960 is 88.89. For
  // 768 x 1024 the scaled height is 853.33, below 960, hence a negative band.
  EXPECT_NEAR(AdBannerManager::BannerBandFor(1080, 1920), 88.89f, 0.01f);
  EXPECT_NEAR(AdBannerManager::BannerBandFor(1080, 1900), 82.96f, 0.01f);
  EXPECT_LT(AdBannerManager::BannerBandFor(768, 1024), 0.0f);
}

// ---- the manager over the fake configuration server ----

class AdManagerTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Added after the base SetUp, which assigns the whole map and would drop an earlier entry.
    services_["ad_config_server"] = data_.BaseUrl();
  }
  // The engine and one object with the manager, the fakes as its networks.
  AdBannerManager* Start() {
    // Booting destroys the previous game and its manager, so a pointer from an earlier Start must
    // not be used again. The two fakes belong to the fixture and keep their counts from one Start
    // to the next.
    Boot(false);
    auto* ads = engine().scene().CreateObject("Ads")->AddComponent<AdBannerManager>();
    ads->activity = activity;
    ads->secondNetwork = second;
    return ads;
  }
  void PlantDigit(int digit) {
    auto store = platform::SettingsStore::Open(dir_.path());
    store->SetInt(AdBannerManager::INTERSTITIAL_CONFIG_RECORD, digit);
    store->Save();
  }
  std::shared_ptr<FakeActivity> activity = std::make_shared<FakeActivity>();
  std::shared_ptr<FakeSecondNetwork> second = std::make_shared<FakeSecondNetwork>();
};

struct DigitCase {
  const char* name;
  int status;
  std::string body;
  int want;  // the digit in force afterwards; 2 was stored before
};

void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.name; }

// No reply holds a 2, so finding the stored 2 afterwards shows that the reply was refused. Blanks
// and a line end around one digit are accepted, while two digits with a line end between them are
// not.
const DigitCase kDigitCases[] = {
    {"Zero", 200, "0", 0},
    {"Four", 200, "4", 4},
    {"Five", 200, "5", 5},
    {"ThreeWithBlanksAndALineEnd", 200, "  3 \r\n", 3},
    {"SevenIsNoDigitOfTheTable", 200, "7", 2},
    {"EmptyBody", 200, "", 2},
    {"TwoDigitsOnTwoLines", 200, "3\n4", 2},
    {"TwoDigits", 200, "33", 2},
    {"MinusOne", 200, "-1", 2},
    {"DigitAndText", 200, "1 please", 2},
    {"ServerErrorWithADigit", 500, "1", 2},
    {"NotFound", 404, "0", 2},
};

// WithParamInterface adds GetParam alone; TestWithParam would bring a second testing::Test base
// beside the one from the fixture.
class ConfigDigit : public AdManagerTest, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(ConfigDigit, IsTakenOnlyWhenTheReplyIsOneDigitAndOutlivesARestart) {
  const DigitCase& c = GetParam();
  FakeReply reply;
  reply.status = c.status;
  reply.body = c.body;
  reply.contentType = "text/plain";
  data_.Reply("GET", kConfigPath, reply);
  PlantDigit(2);
  AdBannerManager* ads = Start();
  // Settle can return after one frame if nothing has been sent yet, so the request must first be
  // seen at the server; then Settle waits for the reply to be delivered.
  ASSERT_TRUE(RunUntil([this] { return data_.Count("GET", kConfigPath) == 1; }));
  ASSERT_TRUE(Settle());
  Run(2);
  EXPECT_EQ(ads->interstitialConfig, c.want);
  // Only the configuration is asked for: no country look-up.
  ASSERT_EQ(data_.Requests().size(), 1u);
  EXPECT_EQ(data_.Requests()[0].target,
            std::string(kConfigPath) + "?game=Brimvale&platform=Google");

  // The next run starts with it even when the server is not reached.
  services_["ad_config_server"] = "https://127.0.0.1:1";
  // Start saves and closes the first game, then reads the same folder. With the server address out
  // of reach, the digit has to come from the store.
  ads = Start();
  Run(2);
  EXPECT_EQ(ads->interstitialConfig, c.want);
}

INSTANTIATE_TEST_SUITE_P(Replies, ConfigDigit, ::testing::ValuesIn(kDigitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, WithNothingStoredAndNoServerTheDigitIsThree) {
  services_.erase("ad_config_server");
  AdBannerManager* ads = Start();
  Run(5);
  EXPECT_EQ(ads->interstitialConfig, 3);
  EXPECT_TRUE(data_.Requests().empty());
  EXPECT_TRUE(Logged("run-time permissions: none requested"));
}

// ---- the interstitial rotation between the networks ----

enum Net { NONE, MAIN, SECOND };

struct RotationCase {
  const char* name;
  int digit;
  bool mainLoaded, secondReady;
  std::vector<Net> shows;  // three interstitials asked for in turn
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

// Digit 0 takes the networks in turn. Digits 2 and 3 stay with one network and pass to the other
// when it has nothing ready, and digit 4 shows nothing even with both ready.
const RotationCase kRotationCases[] = {
    {"AllInTurnAlternates", 0, true, true, {MAIN, SECOND, MAIN}},
    {"MainFirstStaysWithMain", 2, true, true, {MAIN, MAIN, MAIN}},
    {"SecondFirstStaysWithSecond", 3, true, true, {SECOND, SECOND, SECOND}},
    {"MainFirstPassesToSecondWhenMainIsEmpty", 2, false, true, {SECOND, SECOND, SECOND}},
    {"SecondFirstPassesToMainWhenSecondIsEmpty", 3, true, false, {MAIN, MAIN, MAIN}},
    {"ReservedSlotsOnlyPassTheTurn", 1, true, false, {MAIN, MAIN, MAIN}},
    {"NeitherReadyShowsNothing", 0, false, false, {NONE, NONE, NONE}},
    {"NoInterstitials", 4, true, true, {NONE, NONE, NONE}},
};

class Rotation : public AdManagerTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(Rotation, ShowsTheNetworkTheDigitAndTheTurnPick) {
  const RotationCase& c = GetParam();
  services_.erase("ad_config_server");
  PlantDigit(c.digit);
  second->ready["video"] = c.secondReady;
  AdBannerManager* ads = Start();
  Run(2);
  std::vector<Net> seen;
  for (int i = 0; i < 3; ++i) {
    ads->admobInterstitialLoaded = c.mainLoaded;
    // The fakes add up calls over the whole test, so the network that showed is found by comparing
    // counts before and after the request.
    const int mainBefore = activity->Count("showAdmobInterstitial");
    const std::size_t secondBefore = second->shown.size();
    const int loadsBefore = activity->Count("loadAdmobInterstitial");
    const std::size_t callsBefore = activity->calls.size();
    ads->ShowInterstitialAD();
    const bool main = activity->Count("showAdmobInterstitial") > mainBefore;
    const bool sec = second->shown.size() > secondBefore;
    EXPECT_FALSE(main && sec);
    seen.push_back(main ? MAIN : sec ? SECOND : NONE);
    if (c.digit == 4) {
      EXPECT_EQ(activity->calls.size(), callsBefore) << "digit 4 does nothing, not even a load";
    } else if (!main && !sec) {
      EXPECT_EQ(activity->Count("loadAdmobInterstitial"), loadsBefore + 1);
    }
    // The host hears of every full-screen ad before it covers the screen.
    const int shownSoFar = static_cast<int>(seen.size()) -
                           static_cast<int>(std::count(seen.begin(), seen.end(), NONE));
    // Ads of the second network count here too: after MAIN, SECOND the expected number is 2, and a
    // round with NONE adds nothing.
    EXPECT_EQ(activity->Count("ShowAdsOut"), shownSoFar);
  }
  EXPECT_EQ(seen, c.shows);
}

INSTANTIATE_TEST_SUITE_P(Digits, Rotation, ::testing::ValuesIn(kRotationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AClockSetBackBehindTheLastInterstitialClosesTheGate) {
  services_.erase("ad_config_server");
  PlantDigit(2);
  AdBannerManager* ads = Start();
  Run(2);
  ads->admobInterstitialLoaded = true;
  ads->ShowInterstitialAD();
  ASSERT_EQ(activity->Count("showAdmobInterstitial"), 1);
  // The last show now lies an hour ahead, so the elapsed time is negative; moving on two hours
  // later puts the clock one hour past it.
  clock_.Advance(-1h);
  ads->admobInterstitialLoaded = true;
  ads->ShowInterstitialAD();
  EXPECT_EQ(activity->Count("showAdmobInterstitial"), 1);
  clock_.Advance(2h);
  // The loaded flag is not set again: the refused request must have left the ad in place.
  ads->ShowInterstitialAD();
  EXPECT_EQ(activity->Count("showAdmobInterstitial"), 2);
}

TEST_F(AdManagerTest, ThreeBannerFailuresRetryTwiceThenTakeTheSecondNetworksBanner) {
  services_.erase("ad_config_server");
  AdBannerManager* ads = Start();
  Run(2);
  const int before = activity->Count("ShowAdmobBanner");
  for (int failure = 1; failure <= 3; ++failure) {
    ads->NotifyAdmobBannerFailed("no fill");
    if (failure <= 2) {
      EXPECT_TRUE(ads->Retries().Pending(AdRetry::BANNER));
      // One frame short of 15 seconds nothing may be sent; the two frames after it pass the mark,
      // 899 + 2 = 901.
      Run(15 * 60 - 1);
      EXPECT_EQ(activity->Count("ShowAdmobBanner"), before + failure - 1);
      Run(2);
      EXPECT_EQ(activity->Count("ShowAdmobBanner"), before + failure);
      EXPECT_TRUE(second->banners.empty());
    } else {
      EXPECT_FALSE(ads->Retries().Pending(AdRetry::BANNER));
      EXPECT_EQ(second->banners.size(), 1u);
    }
  }
}

// Ten minutes of failing loads, with twenty fresh requests among them:
// every failure used to start one more waiting retry, and the retries of
// one kind multiplied. Now one waits per kind, and the loads come at the
// retry rhythm plus one per fresh request.
TEST_F(AdManagerTest, TenMinutesOfFailingLoadsKeepOneRetryPerKind) {
  services_.erase("ad_config_server");
  activity->answerLoads = true;
  activity->loadsSucceed = false;
  AdBannerManager* ads = Start();
  auto* rewards = engine().scene().CreateObject("Rewards")->AddComponent<RewardAdManager>();
  second->supported = false;
  Run(1);
  constexpr int kFrames = 10 * 60 * 60;
  int fresh = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    // True at frames 900, 2700 and so on to 35100, twenty times in 36000 frames. Even turns ask
    // for an interstitial and odd turns for a reward, ten of each.
    if (frame % 1800 == 900) {
      if (fresh % 2 == 0)
        ads->ShowInterstitialAD();  // nothing is loaded: a fresh load
      else
        EXPECT_FALSE(rewards->IsRewardVideoReady());  // a fresh fetch
      ++fresh;
    }
    Run(1);
    ASSERT_LE(ads->Retries().PendingCount(), 2);
  }
  ASSERT_EQ(fresh, 20);
  EXPECT_TRUE(ads->Retries().Pending(AdRetry::INTERSTITIAL));
  EXPECT_TRUE(ads->Retries().Pending(AdRetry::REWARD));
  const int loads = activity->Count("loadAdmobInterstitial");
  const int fetches = activity->Count("fetchRewardAd");
  // 600 s / 15 s of retries, each fresh request restarting the wait.
  EXPECT_GE(loads, 600 / 15 - 1);
  // 40 retries, 10 fresh requests and 2 to spare make 52 at most; rewards retry after 25 seconds,
  // which gives 24 + 10 + 2 = 36.
  EXPECT_LE(loads, 600 / 15 + 10 + 2);
  EXPECT_GE(fetches, 600 / 25 - 1);
  EXPECT_LE(fetches, 600 / 25 + 10 + 2);

  // A load that succeeds ends the retries.
  activity->loadsSucceed = true;
  // Thirty seconds outlast the 15-second wait, so the pending retry runs and succeeds; the minute
  // after it must then bring no further load.
  Run(30 * 60);
  const int settled = activity->Count("loadAdmobInterstitial");
  Run(60 * 60);
  EXPECT_EQ(activity->Count("loadAdmobInterstitial"), settled);
  EXPECT_FALSE(ads->Retries().Pending(AdRetry::INTERSTITIAL));
}

TEST_F(AdManagerTest, DisableAdIsStoredHidesTheBannerAndStopsInterstitials) {
  services_.erase("ad_config_server");
  AdBannerManager* ads = Start();
  Run(2);
  // Leaves a banner retry waiting, so that DisableAd has one to cancel.
  ads->NotifyAdmobBannerFailed("no fill");
  ads->DisableAd();
  EXPECT_EQ(activity->Count("hideAdmobBanner"), 1);
  EXPECT_FALSE(ads->Retries().Pending(AdRetry::BANNER));
  EXPECT_TRUE(AdBannerManager::IsAdDisabled());
  EXPECT_FALSE(ads->WillDisplayAD());
  // With an ad loaded, a missing show can be put down to the disabled ads and not to an empty
  // slot.
  ads->admobInterstitialLoaded = true;
  ads->ShowInterstitialAD();
  EXPECT_EQ(activity->Count("showAdmobInterstitial"), 0);
  // Saved at once: the next run has ads off.
  Shutdown();
  auto store = platform::SettingsStore::Open(dir_.path());
  EXPECT_EQ(store->GetInt(AdBannerManager::RECORD_NAME, 0), 1);
}

TEST_F(AdManagerTest, TheFirstViewIsReportedOnce) {
  services_.erase("ad_config_server");
  AdBannerManager* ads = Start();
  Run(1);
  ads->NotifyFirstViewLoaded();
  ads->NotifyFirstViewLoaded();
  int lines = 0;
  for (const std::string& l : log_) lines += l.find("first view loaded.") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(ads->checkSplashAdFlag);
}

}  // namespace

/*
 * Checks that a rewarded video pays its coins, life or play time once per started show, and
 * nothing when it is skipped, repeated or stray. A test waits until a video is ready, starts it
 * through the reward manager, then reports its end in one of three ways: a direct call on the ad
 * manager, the close button or back key of the desktop's ad panel, or a callback kept by the
 * hand-driven network. The payout is read back from the player's coins, the lives, or the engine's
 * elapsed time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/StageScene.h"
#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "player/LifeManager.h"
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "services/AdNetworks.h"
#include "services/DesktopAdActivity.h"
#include "services/RewardAdManager.h"
#include "ui/UiFixture.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/VideoAdsStageBonusButton.h"
#include "ui/windows/WindowTemplates.h"

namespace {

using namespace std::chrono_literals;
using platform::GameObject;

// The second network, answered by hand.
class HandNetwork : public SecondAdNetwork {
 public:
  bool IsSupported() const override { return true; }
  void Initialize(const std::string&, bool) override {}
  // Recorded so that a test can see the placement being requested again after a show.
  void Load(const std::string& p) override { loads.push_back(p); }
  bool IsReady(const std::string&) const override { return ready; }
  // Keeps each show's callback in order instead of answering it, so a test can answer late, twice
  // or out of turn; done[0] belongs to the first show.
  void Show(const std::string&, ShowDone d) override { done.push_back(std::move(d)); }
  void ShowBanner(const std::string&) override {}
  bool ready = true;
  std::vector<std::string> loads;
  std::vector<ShowDone> done;
};

// A stage in play over the real windows, with the ad manager, the rewarded
// videos and the desktop's house-ad provider.
class RewardVideo : public UiFixture {
 protected:
  // The message window has to exist before the templates are built, because Build takes it as an
  // argument. The ad activity is connected before the three frames run, so the managers have it
  // from their first update.
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    StageScene::Build(scene(), 1);
    GameObject* root = MakeUiRoot();
    ui_ = MakeViewManager(root);
    GameObject* host = scene().CreateObject("MessageWindow", root);
    mw_ = host->AddComponent<MessageWindow>();
    GameObject* templates = scene().CreateObject("WindowTemplates", root);
    templates->SetActive(false);
    WindowTemplates::Build(templates, *mw_);
    GameObject* managers = scene().CreateObject("Managers");
    managers->AddComponent<LifeManager>();
    desktop_ = scene().CreateObject("AdActivity")->AddComponent<DesktopAdActivity>();
    ads_ = managers->AddComponent<AdBannerManager>();
    // The component belongs to its scene object, so the deleter does nothing; an ordinary shared
    // pointer would delete it a second time.
    ads_->activity = std::shared_ptr<AdActivity>(desktop_, [](AdActivity*) {});
    rewards_ = managers->AddComponent<RewardAdManager>();
    Step(3);
    engine_ = GameEngine::GetInstance();
    // A fatal failure in SetUp makes gtest skip the test body, which uses engine_ without checking
    // it.
    ASSERT_NE(engine_, nullptr);
    ui_->_pendingView = UIManager::VIEW_GAME;
  }
  int Coins() { return UserManager::GetInstance()->Corns(); }
  // Gives an empty string when no message window is open or it has no such label, so a missing
  // message fails the comparison rather than crashing.
  std::string Warning() {
    if (!mw_->IsMessageWindowOn()) return {};
    GameObject* label = mw_->_window->FindDescendant("Delay-Message-Label");
    return label ? label->GetComponent<platform::Label>()->text : std::string();
  }
  // Asks until the provider has a video, as the buttons do.
  void WaitForVideo() {
    // Gives the provider at most five frames. A failed ASSERT leaves just this helper; the calling
    // test carries on with the failure recorded.
    for (int i = 0; i < 5 && !rewards_->IsRewardVideoReady(); ++i) Step(1);
    ASSERT_TRUE(rewards_->IsRewardVideoReady());
  }
  void ClickClose() {
    GameObject* w = desktop_->RewardWindow();
    ASSERT_NE(w, nullptr);
    GameObject* close = w->FindChild("CloseButton");
    ASSERT_NE(close, nullptr);
    // Runs the button's handlers directly, with no pointer input, then lets two frames pass for
    // what they set off.
    for (auto& f : close->GetComponent<platform::Button>()->onClick) f();
    Step(2);
  }

  UIManager* ui_ = nullptr;
  MessageWindow* mw_ = nullptr;
  GameEngine* engine_ = nullptr;
  DesktopAdActivity* desktop_ = nullptr;
  AdBannerManager* ads_ = nullptr;
  RewardAdManager* rewards_ = nullptr;
};

TEST_F(RewardVideo, TheHouseAdPanelPaysItsCoinsOnceAndOnlyAfterTheCountdown) {
  UserManager::GetInstance()->SetCorns(500);
  WaitForVideo();
  rewards_->ShowRewardVideoForCoins(100);
  ASSERT_TRUE(desktop_->RewardShowing());
  // The full countdown is still ahead, as no frame has run since the show started.
  EXPECT_EQ(desktop_->RewardSecondsLeft(), DesktopAdActivity::REWARD_COUNTDOWN_SECONDS);
  // Closed before the end: skipped, nothing paid, and the next video can run.
  Step(60);
  ClickClose();
  EXPECT_FALSE(desktop_->RewardShowing());
  EXPECT_EQ(Coins(), 500);
  EXPECT_FALSE(rewards_->ShowUnderWay());

  WaitForVideo();
  rewards_->ShowRewardVideoForCoins(100);
  ASSERT_TRUE(desktop_->RewardShowing());
  // Sixty frames for each second bring the countdown to exactly zero, the point from which closing
  // counts as finished.
  Step(DesktopAdActivity::REWARD_COUNTDOWN_SECONDS * 60);
  EXPECT_EQ(desktop_->RewardSecondsLeft(), 0);
  ClickClose();
  EXPECT_EQ(Coins(), 600);
  EXPECT_EQ(Warning(), "100 coins rewarded!");
  // A finish repeated by the host pays nothing more.
  ads_->NotifyAdmobRewardShowFinish("again");
  // The repeat comes after the show has been settled, so the balance stays at 500 + 100 = 600.
  Step(1);
  EXPECT_EQ(Coins(), 600);
}

TEST_F(RewardVideo, TheBackKeyClosesTheAdOnTopAndAnEarlyCloseStillPaysNothing) {
  UserManager::GetInstance()->SetCorns(500);
  EXPECT_FALSE(DesktopAdActivity::HandleBackKey()) << "no ad: the key is the game's";
  WaitForVideo();
  rewards_->ShowRewardVideoForCoins(100);
  Step(60);
  ASSERT_TRUE(desktop_->RewardShowing());
  // True means the key was used up by the ad, so the game must not act on it as well.
  EXPECT_TRUE(DesktopAdActivity::HandleBackKey());
  Step(2);
  EXPECT_FALSE(desktop_->RewardShowing());
  EXPECT_FALSE(rewards_->ShowUnderWay());
  EXPECT_EQ(Coins(), 500);
  // An interstitial has no reward to settle, and the back key takes it down at once, with no frame
  // in between.
  desktop_->Call("showAdmobInterstitial");
  ASSERT_TRUE(desktop_->InterstitialShowing());
  EXPECT_TRUE(DesktopAdActivity::HandleBackKey());
  EXPECT_FALSE(desktop_->InterstitialShowing());
}

// One show and the reports that follow it. Each case starts from 500 coins and 2 lives, so the
// expected values are totals, not differences.
struct FinishCase {
  const char* name;
  int purpose;  // 1 coins, 2 life
  // What the host reports after the show starts: F finished, S skipped.
  std::string reports;
  int coinsAfter, livesAfter;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

// The first report settles the show: "FF" pays 100 once and gives 600, while "SF" stays at 500
// because the skip has already ended it. The empty report shows that starting a video pays nothing
// by itself.
const FinishCase kFinishCases[] = {
    {"CoinsFinished", 1, "F", 600, 2},  {"CoinsFinishedTwice", 1, "FF", 600, 2},
    {"CoinsSkipped", 1, "S", 500, 2},   {"CoinsFinishAfterASkip", 1, "SF", 500, 2},
    {"LifeFinished", 2, "F", 500, 3},   {"LifeFinishedThreeTimes", 2, "FFF", 500, 3},
    {"NothingReported", 1, "", 500, 2},
};

class RewardFinishes : public RewardVideo, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(RewardFinishes, PayOncePerStartedShow) {
  const FinishCase& c = GetParam();
  UserManager::GetInstance()->SetCorns(500);
  // Lives are used down to two, so that an added one can be seen in the count.
  LifeManager* lives = LifeManager::GetInstance();
  while (lives->CurrentLives() > 2) lives->UseLife();
  WaitForVideo();
  if (c.purpose == 1)
    rewards_->ShowRewardVideoForCoins(100);
  else
    rewards_->ShowRewardVideoForLife(1);
  ASSERT_TRUE(rewards_->ShowUnderWay());
  for (char r : c.reports) {
    // Any letter other than F is reported as a skip.
    if (r == 'F')
      ads_->NotifyAdmobRewardShowFinish("host");
    else
      ads_->NotifyAdmobRewardShowSkipped("host");
  }
  EXPECT_EQ(Coins(), c.coinsAfter);
  EXPECT_EQ(lives->CurrentLives(), c.livesAfter);
  // The message is compared just for a single finish; the other cases check the balances alone.
  if (c.reports == "F") {
    EXPECT_EQ(Warning(), c.purpose == 1 ? "100 coins rewarded!" : "1 life added!");
  }
}

// The name becomes the end of the test's full name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Reports, RewardFinishes, ::testing::ValuesIn(kFinishCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardVideo, AFinishWithNoShowStartedPaysNothing) {
  UserManager::GetInstance()->SetCorns(500);
  ads_->NotifyAdmobRewardShowFinish("stray");
  EXPECT_EQ(Coins(), 500);
}

TEST_F(RewardVideo, ASecondAskWhileAVideoRunsDoesNotChangeItsReward) {
  UserManager::GetInstance()->SetCorns(500);
  WaitForVideo();
  rewards_->ShowRewardVideoForCoins(100);
  rewards_->ShowRewardVideoForCoins(5000);
  // The first request's amount is kept, so the finish gives 500 + 100 = 600 and not 5500.
  EXPECT_EQ(rewards_->RewardNumber(), 100);
  ads_->NotifyAdmobRewardShowFinish("host");
  EXPECT_EQ(Coins(), 600);
}

// The second network answers through the show's own handler; an answer of
// an earlier show, or a second answer, pays nothing.
TEST_F(RewardVideo, TheSecondNetworkPaysOnlyItsOwnShowsFinish) {
  auto net = std::make_shared<HandNetwork>();
  ads_->secondNetwork = net;
  // With the main network's video marked as not loaded, the show goes to the second network.
  ads_->admobRewardLoaded = false;
  UserManager::GetInstance()->SetCorns(500);
  rewards_->ShowRewardVideoForCoins(100);
  ASSERT_EQ(net->done.size(), 1u);
  net->done[0](SecondAdNetwork::ShowResult::Skipped);
  EXPECT_EQ(Coins(), 500);
  EXPECT_FALSE(net->loads.empty()) << "the placement is loaded again";
  // Cleared again so that the second show also goes to the hand-driven network and adds done[1].
  ads_->admobRewardLoaded = false;
  rewards_->ShowRewardVideoForCoins(100);
  ASSERT_EQ(net->done.size(), 2u);
  net->done[0](SecondAdNetwork::ShowResult::Finished);  // late, of the first show
  EXPECT_EQ(Coins(), 500);
  net->done[1](SecondAdNetwork::ShowResult::Finished);
  // The same callback answered twice: the first answer brings 500 to 600, the second finds its
  // show already settled.
  net->done[1](SecondAdNetwork::ShowResult::Finished);
  EXPECT_EQ(Coins(), 600);
  EXPECT_EQ(Warning(), "100 coins rewarded!");
}

TEST_F(RewardVideo, WithBothNetworksReadyTheMainNetworksVideoShows) {
  auto net = std::make_shared<HandNetwork>();
  ads_->secondNetwork = net;
  // The hand-driven network reports ready from the start, so from here on both could show a video.
  WaitForVideo();
  ASSERT_TRUE(ads_->admobRewardLoaded);
  rewards_->ShowRewardVideoForLife(1);
  EXPECT_TRUE(desktop_->RewardShowing());
  EXPECT_TRUE(net->done.empty());
}

TEST_F(RewardVideo, APlayOnAddsSixtySecondsAndClosesTheFailWindow) {
  // Puts more than 60 s on the stage clock, so that the full bonus can be taken off again.
  clock_.Advance(90s);
  engine_->GamePause();
  mw_->StageFailed();
  Step(60);
  ASSERT_TRUE(mw_->IsStageFailedOpen());
  const std::int64_t before = engine_->ElapsedMillis();
  WaitForVideo();
  rewards_->ShowRewardVideoForPlayOn(60);
  ads_->NotifyAdmobRewardShowFinish("host");
  EXPECT_FALSE(mw_->IsStageFailedOpen());
  // Extra time is given by lowering the elapsed time: about 90000 ms becomes about 30000. The
  // margin of one second allows for time that passes between the readings.
  EXPECT_NEAR(static_cast<double>(engine_->ElapsedMillis()), static_cast<double>(before - 60000),
              1000.0);
  // A second finish finds the window closed and gives no more time.
  const std::int64_t after = engine_->ElapsedMillis();
  ads_->NotifyAdmobRewardShowFinish("host");
  EXPECT_NEAR(static_cast<double>(engine_->ElapsedMillis()), static_cast<double>(after), 1000.0);
}

// The fail window's video button: one play-on video per stage.
TEST_F(RewardVideo, TheStageButtonTakesThePlayOnVideoOnce) {
  clock_.Advance(90s);
  engine_->GamePause();
  mw_->StageFailed();
  Step(60);
  WaitForVideo();
  // The button is created by hand as a child of the open fail window, and gets one frame before
  // its state is read.
  auto* first = mw_->_stageFailedWindow->scene()
                    .CreateObject("Video1", mw_->_stageFailedWindow.get())
                    ->AddComponent<VideoAdsStageBonusButton>();
  Step(1);
  ASSERT_TRUE(first->Enabled());
  const std::int64_t before = engine_->ElapsedMillis();
  first->OnClick();
  // Set by the click itself, before the video has ended.
  EXPECT_TRUE(engine_->VideoAdsBonusFlag());
  ASSERT_TRUE(desktop_->RewardShowing());
  Step(DesktopAdActivity::REWARD_COUNTDOWN_SECONDS * 60);
  ClickClose();
  EXPECT_FALSE(mw_->IsStageFailedOpen());
  EXPECT_NEAR(static_cast<double>(engine_->ElapsedMillis()), static_cast<double>(before - 60000),
              1500.0);
  // The next failure of this stage offers no second video.
  engine_->GamePause();
  // Opens a fresh fail window on the same stage; the engine still remembers that the bonus was
  // taken.
  mw_->StageFailed();
  Step(60);
  WaitForVideo();
  auto* second = mw_->_stageFailedWindow->scene()
                     .CreateObject("Video2", mw_->_stageFailedWindow.get())
                     ->AddComponent<VideoAdsStageBonusButton>();
  Step(1);
  EXPECT_FALSE(second->Enabled());
  // The click is tried as well, since the button must refuse by itself and not just look disabled.
  second->OnClick();
  EXPECT_FALSE(desktop_->RewardShowing());
}

TEST_F(RewardVideo, APlayOnFinishedAfterTheFailWindowClosedDoesNothing) {
  clock_.Advance(90s);
  engine_->GamePause();
  mw_->StageFailed();
  Step(60);
  WaitForVideo();
  rewards_->ShowRewardVideoForPlayOn(60);
  // The player gave up on the stage while the video ran.
  mw_->StageFailedClose();
  Step(60);
  // Read after the window has closed and 60 frames have passed, so that a late bonus would show as
  // a drop of 60000 ms.
  const std::int64_t before = engine_->ElapsedMillis();
  ads_->NotifyAdmobRewardShowFinish("host");
  EXPECT_NEAR(static_cast<double>(engine_->ElapsedMillis()), static_cast<double>(before), 1000.0);
  EXPECT_FALSE(mw_->IsStageFailedOpen());
}

}  // namespace

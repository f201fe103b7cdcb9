#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/services/UrlOpener.h"
#include "player/UserManager.h"
#include "player/UserRewardManager.h"
#include "ui/SceneFixture.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/ReviewButtons.h"

namespace {

constexpr const char* kStorePage = "market://details?id=com.brimvale.match3";

class ReviewWindowTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    previous_ = platform::UrlOpener::SetHandler([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
    GoTo(UIManager::VIEW_MAIN);
    UserManager::GetInstance()->SetStage(4);  // a stage the review is asked at
  }
  void TearDown() override {
    platform::UrlOpener::SetHandler(previous_);
    SceneFixture::TearDown();
  }
  // The occasion of the top banner: a fresh stage start.
  bool Offered() {
    if (mw()->_reviewWindow) return true;
    GameTopBannerView::GetInstance()->ShowWindow();
    // Only the review question matters here, not the stage start around it.
    GameTopBannerView::GetInstance()->HideWindowIM();
    mw()->CloseStageTargetBanner();
    runner_->Run(60);
    return static_cast<bool>(mw()->_reviewWindow);
  }
  void Press(const char* button) {
    Click(In(mw()->_reviewWindow.get(), button));
    runner_->Run(60);  // slides out, then leaves
  }
  int Coins() { return UserManager::GetInstance()->Corns(); }

  std::vector<std::string> urls;
  platform::UrlOpener::Handler previous_;
};

// Later keeps the offers coming; OK pays once and ends them.
TEST_F(ReviewWindowTest, LaterOffersTheWindowAgainAndOkPaysOnce) {
  ASSERT_NE(GameTopBannerView::GetInstance(), nullptr);
  UserManager::GetInstance()->SetCorns(100);
  ASSERT_TRUE(Offered());
  Press("Delay-Later");
  EXPECT_FALSE(mw()->_reviewWindow);
  EXPECT_FALSE(UserRewardManager::GetInstance()->ReviewRewarded());
  EXPECT_EQ(Coins(), 100);
  ASSERT_TRUE(Offered());
  // Pressed twice while the window leaves: paid once.
  ReviewWindowOKButton* ok =
      In(mw()->_reviewWindow.get(), "Delay-OK")->GetComponent<ReviewWindowOKButton>();
  ok->OnClick();
  ok->OnClick();
  runner_->Run(60);
  EXPECT_EQ(Coins(), 5100);
  EXPECT_TRUE(UserRewardManager::GetInstance()->ReviewRewarded());
  ASSERT_FALSE(urls.empty());
  EXPECT_EQ(urls.front(), kStorePage);
  EXPECT_FALSE(Offered());

  // Kept across a restart: no second reward, no more offers.
  Reopen();
  GoTo(UIManager::VIEW_MAIN);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(Coins(), 5100);
}

TEST_F(ReviewWindowTest, TheRewardStopsAtTheCoinCap) {
  UserManager::GetInstance()->SetCorns(997000);
  ASSERT_TRUE(Offered());
  Press("Delay-OK");
  EXPECT_EQ(Coins(), UserManager::MAX_CORNS);
  EXPECT_EQ(urls, std::vector<std::string>{kStorePage});
}

}  // namespace

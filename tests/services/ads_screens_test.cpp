/*
 * Opens the desktop's ad windows over the map and saves PNG pictures of them, which no test here
 * compares with a reference. Start has to come first: it plants progress, sets the screen size,
 * builds the scene and finds the DesktopAdActivity that several tests question. Shot draws the
 * scene as it stands, so enough frames must run before it for a window to open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameScene.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "services/AdBannerManager.h"
#include "services/DesktopAdActivity.h"
#include "services/MyTapjoyEventScript.h"
#include "services/RewardAdManager.h"
#include "services/ServicesFixture.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

// The desktop's ad windows over the map, left in the build folder to be
// looked at.
class AdScreens : public ServicesFixture {
 protected:
  // The game on a screen of 640 x height, on the map.
  void Start(int height = 960) {
    height_ = height;
    services_["desktop_ads"] = "on";
    // Boots and shuts down a game of its own, so it must come before the Boot below.
    PlantProgress(6, 2400);
    Boot(false);
    // The size is set between the engine and the scene, so the scene is built with the right
    // height already known.
    engine().input().SetScreenSize(640, height);
    GameScene::Build(engine().scene());
    Run(200);
    UIManager::GetInstance()->ShowView(UIManager::VIEW_MAIN);
    Run(120);
    desktop_ = engine().scene().Find("AdActivity")->GetComponent<DesktopAdActivity>();
    ASSERT_NE(desktop_, nullptr);
  }
  void Shot(const std::string& name) {
    const auto dir = std::filesystem::path(BRIMVALE_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    platform::SoftwareTarget target(640, height_);
    ASSERT_TRUE(target.Ok());
    platform::Renderer renderer(target.renderer());
    renderer.DrawScene(engine().scene());
    EXPECT_TRUE(target.WritePng((dir / name).string()));
  }
  DesktopAdActivity* desktop_ = nullptr;
  int height_ = 960;
};

TEST_F(AdScreens, Interstitial) {
  Start();
  AdBannerManager* ads = AdBannerManager::GetInstance();
  ASSERT_TRUE(ads->admobInterstitialLoaded);
  ads->ShowInterstitialAD();
  Run(2);
  ASSERT_TRUE(desktop_->InterstitialShowing());
  Shot("ads_interstitial.png");
  // The × through the pointer, as the player closes it.
  runner().Click(engine().frameCount() + 1, {320.0f + 252.0f, 480.0f - 324.0f});
  // The click is set for the next frame, at (572, 156) on the 640 x 960 screen; these frames carry
  // it out and let the next ad load.
  Run(4);
  EXPECT_FALSE(desktop_->InterstitialShowing());
  EXPECT_TRUE(ads->admobInterstitialLoaded) << "the next one is at hand";
}

// A phone tall enough for the band: the banner comes by itself.
TEST_F(AdScreens, Banner) {
  // (1136 - 960) / 2 gives a band of 88, above the 85 a banner needs.
  Start(1136);
  ASSERT_TRUE(AdBannerManager::GetInstance()->WillDisplayAD());
  ASSERT_TRUE(desktop_->BannerShowing());
  Shot("ads_banner.png");
}

TEST_F(AdScreens, RewardedVideo) {
  Start();
  RewardAdManager* rewards = RewardAdManager::GetInstance();
  // Asks on up to five frames, since a reward video may not be ready on the first.
  for (int i = 0; i < 5 && !rewards->IsRewardVideoReady(); ++i) Run(1);
  rewards->ShowRewardVideoForCoins(100);
  Run(80);
  ASSERT_TRUE(desktop_->RewardShowing());
  Shot("ads_reward_video.png");
}

TEST_F(AdScreens, OfferWall) {
  Start();
  MyTapjoyEventScript::GetInstance()->ShowOfferWall();
  Run(2);
  ASSERT_NE(engine().scene().Find("OfferWall"), nullptr);
  Shot("ads_offer_wall.png");
}

}  // namespace

namespace {

// The windows that offer a video and the offer wall.
TEST_F(AdScreens, WindowsWithTheirVideoAndOfferWallButtons) {
  Start();
  MessageWindow* mw = MessageWindow::GetInstance();
  mw->StageFailed();
  Run(90);
  ASSERT_NE(mw->_stageFailedWindow->FindChild("Delay-VideoPlayOn"), nullptr);
  Shot("ads_stage_failed_video.png");
  // The first window is closed and given a second to go before the next one opens.
  mw->StageFailedClose();
  Run(60);
  mw->ShowFreeCoinsWindow();
  Run(90);
  Shot("ads_free_coins.png");
}

}  // namespace

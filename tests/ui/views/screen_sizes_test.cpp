/*
 * Boots the whole game scene at a given screen size, walks it through its views and popup windows
 * and saves a PNG at each stop. The pictures are compared with nothing: what can fail is a wait
 * for the board or the tutorial banner, or the writing of an image. Show and Shot go together, the
 * first switching view and running frames until the fade is over, the second drawing the scene as
 * it then stands. Popup windows are closed and given frames to leave before the next step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/WidgetMeasures.h"
#include "player/UserManager.h"
#include "ui/UiFixture.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

struct Size {
  int width, height;
};

// The game's screens on phones and tablets of other shapes, drawn at the
// screen's own size and left in the build folder to be looked at.
class ScreenSizes : public UiFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    size_ = GetParam();
    Boot(size_.width, size_.height);
    platform::WidgetMeasures::Install();
    runner_ = std::make_unique<platform::HeadlessRunner>(engine());
    // Boot, the input system and the render target in Shot must all be given the same size.
    engine().input().SetScreenSize(size_.width, size_.height);
    GameScene::Build(scene());
    // The title starts behind a mask that takes 60 frames to clear, so the first picture has to
    // wait longer than that.
    runner_->Run(90);
    shots_ = std::filesystem::path(BRIMVALE_BINARY_DIR) / "screens" / "sizes";
    std::filesystem::create_directories(shots_);
  }
  void TearDown() override {
    runner_.reset();
    UiFixture::TearDown();
  }
  void Shot(const std::string& name) {
    platform::SoftwareTarget target(size_.width, size_.height);
    // A fatal assertion leaves only this helper: the test goes on, with this picture missing.
    ASSERT_TRUE(target.Ok());
    platform::Renderer renderer(target.renderer());
    renderer.DrawScene(scene());
    // The size in the name keeps the runs from overwriting each other, as in title_640x960.png.
    const std::string file =
        name + "_" + std::to_string(size_.width) + "x" + std::to_string(size_.height) + ".png";
    EXPECT_TRUE(target.WritePng((shots_ / file).string()));
  }
  void Show(int view) {
    UIManager::GetInstance()->ShowView(view);
    // Fading out and back in takes 60 frames each, 120 together; the other ten are slack.
    runner_->Run(130);
  }

  Size size_{};
  std::unique_ptr<platform::HeadlessRunner> runner_;
  std::filesystem::path shots_;
};

TEST_P(ScreenSizes, TitleMapWindowsAndTheGame) {
  Shot("title");
  Show(UIManager::VIEW_MAIN);
  Shot("map");
  MessageWindow* mw = MessageWindow::GetInstance();
  mw->ShowSettingWindow();
  runner_->Run(90);
  Shot("settings");
  mw->CloseSettingWindow();
  runner_->Run(40);
  Show(UIManager::VIEW_BOOST);
  Shot("boost");
  // Stage 1 opens on its tutorial's first step, resting over the board.
  UserManager::GetInstance()->SetStage(1);
  Show(UIManager::VIEW_GAME);
  // The banner is tested before its position is read, as it may not exist yet. Its y equals the
  // target exactly only when the slide has ended, and the wait gives up after 600 frames.
  ASSERT_TRUE(runner_->RunUntil(
      [mw] {
        const auto& banner = mw->_stageTargetBanner;
        return mw->IsTrainingWindowOn() && banner &&
               banner->localPosition().y == static_cast<float>(mw->trainingTargetPos);
      },
      600));
  runner_->Run(30);
  Shot("tutorial");
  // A stage without a tutorial: the board alone. The stage is left as the
  // pause window's main-menu button leaves it.
  GameEngine::GetInstance()->GameDestroy();
  Show(UIManager::VIEW_MAIN);
  UserManager::GetInstance()->SetStage(2);
  Show(UIManager::VIEW_GAME);
  ASSERT_TRUE(runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
  runner_->Run(60);
  Shot("game");
}

// Every window over the map, and the about page.
TEST_P(ScreenSizes, WindowsAndTheAboutPage) {
  Show(UIManager::VIEW_MAIN);
  MessageWindow* mw = MessageWindow::GetInstance();
  struct Window {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
  };
  // Each close must match its open, or the window would still stand in the pictures that follow.
  const Window windows[] = {
      {"coin_shop", [mw] { mw->PurchaseGoldCorns(); }, [mw] { mw->PurchaseClose(); }},
      {"life_shop", [mw] { mw->PurchaseLife(); }, [mw] { mw->PurchaseLifeClose(); }},
      {"free_coins", [mw] { mw->ShowFreeCoinsWindow(); }, [mw] { mw->CloseFreeCoinsWindow(); }},
      {"review", [mw] { mw->ShowReviewWindow(); }, [mw] { mw->CloseReviewWindow(); }},
      {"house_ad", [mw] { mw->ShowHouseAdWindow(); }, [mw] { mw->CloseHouseAdWindow(); }},
      {"stage_desc", [mw] { mw->ShowStageDescWindow(); }, [mw] { mw->CloseStageDescWindow(); }},
  };
  for (const Window& w : windows) {
    w.open();
    runner_->Run(100);
    Shot(w.name);
    w.close();
    runner_->Run(60);
  }
  Show(UIManager::VIEW_ABOUT);
  Shot("about");
}

// The widths and heights are in the proportions 2:3, 1:2 and 3:4.
INSTANTIATE_TEST_SUITE_P(Phones, ScreenSizes,
                         ::testing::Values(Size{640, 960}, Size{1080, 2160}, Size{768, 1024}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace

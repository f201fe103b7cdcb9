// Frames of the windows as they open, the fitted screen at other sizes and
// the map, drawn with the software renderer and left in the build folder
// (screens/windows) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/Viewport.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/WidgetMeasures.h"
#include "player/UserManager.h"
#include "ui/UiFixture.h"
#include "stages/StageManager.h"
#include "ui/game/GameView.h"
#include "ui/map/MapPanel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

// Builds the whole game scene under a headless runner and draws it on request. Open must be called
// first in a test: it creates the runner, the folder and the sizes the other helpers use, and
// takes the place of a SetUp so that each test can choose its screen.
class WindowShots : public UiFixture {
 protected:
  void Open(int width = 640, int height = 960) {
    width_ = width;
    height_ = height;
    Boot(width, height);
    // Measures and screen size are in place before the scene is built, so whatever is laid out
    // during the build can use them. The 90 frames afterwards let the opening screen settle.
    platform::WidgetMeasures::Install();
    runner_ = std::make_unique<platform::HeadlessRunner>(engine());
    engine().input().SetScreenSize(width, height);
    GameScene::Build(scene());
    runner_->Run(90);
    shots_ = std::filesystem::path(BRIMVALE_BINARY_DIR) / "screens" / "windows";
    std::filesystem::create_directories(shots_);
  }
  void TearDown() override {
    // The runner works on the engine, so it goes before the base fixture takes the engine down.
    runner_.reset();
    UiFixture::TearDown();
  }
  // Draws the present state from nothing on a fresh target and runs no frame, so taking a picture
  // does not move the game on.
  void Shot(const std::string& name) {
    platform::SoftwareTarget target(width_, height_);
    ASSERT_TRUE(target.Ok());
    platform::Renderer renderer(target.renderer());
    renderer.DrawScene(scene());
    EXPECT_TRUE(target.WritePng((shots_ / (name + ".png")).string()));
  }
  void Show(int view) {
    UIManager::GetInstance()->ShowView(view);
    runner_->Run(130);
  }
  void Play(int stage) {
    // The stage is set before the game view opens. Play must then begin within 600 frames, and 30
    // more pass before a test goes on.
    UserManager::GetInstance()->SetStage(stage);
    Show(UIManager::VIEW_GAME);
    ASSERT_TRUE(
        runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
    runner_->Run(30);
  }
  // Queues the key going down on the current frame and up on the next. Nothing happens until the
  // caller runs frames, which lets a test picture the very first ones.
  void Back() {
    runner_->KeyEvent(engine().frameCount(), platform::Key::Escape, true);
    runner_->KeyEvent(engine().frameCount() + 1, platform::Key::Escape, false);
  }
  // Frames f0 < f1 < ... after now, one picture each.
  void Frames(const std::string& name, std::initializer_list<int> frames) {
    // Numbers count from the call and must rise, because the runner gets the difference: 1, 2, 3,
    // 8 runs 1, 1, 1 and 5 frames.
    int at = 0;
    for (int f : frames) {
      runner_->Run(f - at);
      at = f;
      Shot(name + "_f" + std::to_string(f));
    }
  }

  std::unique_ptr<platform::HeadlessRunner> runner_;
  std::filesystem::path shots_;
};

TEST_F(WindowShots, BackKeyInAStageOpensThePauseWindow) {
  Open();
  Play(1);
  Back();
  Frames("escape_stage", {1, 2, 3, 8, 15, 25, 40, 60, 120});
}

// The window draws only what changed from one picture to the next.
TEST_F(WindowShots, BackKeyInAStageDrawnAsTheWindowDrawsIt) {
  Open();
  Play(1);
  // One target is kept for the whole test, so anything a partial redraw misses stays visible in
  // later pictures.
  platform::SoftwareTarget kept(640, 960);
  platform::Renderer renderer(kept.renderer());
  std::vector<SDL_Rect> damage;
  auto draw = [&] {
    damage.clear();
    renderer.DrawChanges(platform::DrawList::Collect(scene()),
                         platform::Viewport::For(scene(), 640, 960), scene().MainCamera(), false,
                         &damage);
  };
  // These frames fill the kept picture with the running game before the window changes it.
  for (int i = 0; i < 5; ++i) {
    runner_->Run(1);
    draw();
  }
  Back();
  // All 60 frames are drawn, though few are saved, since each drawing builds on the one before.
  for (int f = 1; f <= 60; ++f) {
    runner_->Run(1);
    draw();
    if (f % 10 == 0 || f == 3) {
      EXPECT_TRUE(
          kept.WritePng((shots_ / ("kept_escape_f" + std::to_string(f) + ".png")).string()));
    }
  }
}

TEST_F(WindowShots, WindowsOpening) {
  Open();
  Show(UIManager::VIEW_MAIN);
  MessageWindow* mw = MessageWindow::GetInstance();
  mw->ShowStageDescWindow();
  Frames("stage_desc", {2, 8, 15, 25, 40, 60});
  // Closed and given 60 frames to leave, so the next window opens over the bare map.
  mw->CloseStageDescWindow();
  runner_->Run(60);
  Back();
  Frames("quit_question", {1, 2, 3, 8, 15, 25, 40});
  mw->Hide();
  runner_->Run(60);
  mw->ShowSettingWindow();
  Frames("settings", {2, 8, 15, 25, 40, 60});
}

TEST_F(WindowShots, WinAndLoseWords) {
  Open();
  Play(5);
  GameView::GetInstance()->StageVictory();
  Frames("win_words", {20, 50, 90});
}

TEST_F(WindowShots, LoseWords) {
  Open();
  Play(5);
  GameView::GetInstance()->StageLose();
  // The lose window is pictured for 50 frames before the failure is declared, which brings on the
  // words.
  Frames("lose_window", {1, 2, 20, 50});
  GameView::GetInstance()->StageFailed();
  Frames("lose_words", {20, 50, 90});
}

// The map from the first chapter upwards, and along the turn at the top.
TEST_F(WindowShots, MapPath) {
  Open();
  Show(UIManager::VIEW_MAIN);
  Shot("map_path_start");
  for (int i = 1; i <= 3; ++i) {
    // The wheel turns over the middle of the 640 by 960 screen, so the map is what scrolls.
    runner_->Wheel(engine().frameCount(), {320, 480}, 6);
    runner_->Run(2);
    Shot("map_path_up" + std::to_string(i));
  }
  // Further on, with the clouds gone: the chapters read up the column.
  StageManager::SetHighestStage(100);
  // Refreshed after the highest stage is raised, so the map shows the new progress before it jumps
  // to stage 30.
  MapPanel::GetInstance()->UpdateAllStageStatus();
  MapPanel::GetInstance()->GoStage(30);
  runner_->Run(2);
  Shot("map_path_progress");
  for (int i = 1; i <= 4; ++i) {
    runner_->Wheel(engine().frameCount(), {320, 480}, 5);
    runner_->Run(2);
    Shot("map_path_progress_up" + std::to_string(i));
  }
}

struct Size {
  int width, height;
};

// A class of its own, so that the plain tests of the base fixture need no parameter.
class ScreenShots : public WindowShots, public ::testing::WithParamInterface<Size> {};

TEST_P(ScreenShots, TitleMapAndGame) {
  const auto [w, h] = GetParam();
  Open(w, h);
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  Shot("title_" + size);
  Show(UIManager::VIEW_MAIN);
  Shot("map_" + size);
  Play(1);
  Shot("game_" + size);
}

// Covers a very narrow screen, the default 2:3, a tall 1:2 and a landscape 16:9.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShots,
                         ::testing::Values(Size{300, 1000}, Size{640, 960}, Size{1080, 2160},
                                           Size{1920, 1080}),
                         [](const auto& info) {
                           // Test names allow letters, digits and underscores, so the sizes are
                           // joined with an x, as in 640x960.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace

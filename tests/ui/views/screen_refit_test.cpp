// The whole 640 x 960 design area stays in sight at every window shape,
// whether the game started at that shape or the window was resized to it
// (a drag of its edge, fullscreen and back).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "platform/draw/Viewport.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "ui/UiFixture.h"
#include "ui/map/MapPanel.h"
#include "ui/views/UIManager.h"

namespace {

using platform::GameObject;
using platform::Vec2;

struct Shape {
  int width, height;
};

// Screen pixels (y down) of a design-area point.
Vec2 PixelOf(const platform::Scene& scene, int w, int h, Vec2 design) {
  // Design points are local to UI2DRoot, so its matrix has to be applied before the viewport can
  // map them to the screen.
  const GameObject* root = scene.Find("UI2DRoot");
  const Vec2 world = root->WorldMatrix().Apply(design);
  const Vec2 s = platform::Viewport::For(scene, w, h).WorldToScreen(world);
  // The viewport's y grows upward, so it is turned over to match window pixels.
  return {s.x, static_cast<float>(h) - s.y};
}

class ScreenRefit : public UiFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  // Boot comes first because the runner is built on its engine. The input system is given the size
  // before the scene is built, and the 90 frames run before anything is measured.
  void Start(int w, int h) {
    Boot(w, h);
    platform::WidgetMeasures::Install();
    runner_ = std::make_unique<platform::HeadlessRunner>(engine());
    engine().input().SetScreenSize(w, h);
    GameScene::Build(scene());
    runner_->Run(90);
  }
  void TearDown() override {
    // The runner was built on the engine, so it goes before the base fixture's teardown.
    runner_.reset();
    UiFixture::TearDown();
  }
  // The design area is whole on the screen, as large as fits, centred, and
  // inside the picture the renderer draws.
  void ExpectDesignAreaWhole(int w, int h) {
    const Vec2 tl = PixelOf(scene(), w, h, {-320, 480});
    const Vec2 br = PixelOf(scene(), w, h, {320, -480});
    // The tighter axis sets the scale. At 1920 x 1080 it is min(3, 1.125) = 1.125, so the area
    // takes 720 x 1080 pixels with 600 free on each side. At 300 x 1000 it takes 300 x 450, with
    // 275 free above and below.
    const float fit = std::min(w / 640.0f, h / 960.0f);
    EXPECT_NEAR(br.x - tl.x, 640 * fit, 1.0f);
    EXPECT_NEAR(br.y - tl.y, 960 * fit, 1.0f);
    EXPECT_NEAR(tl.x, (w - 640 * fit) / 2, 1.0f);
    EXPECT_NEAR(tl.y, (h - 960 * fit) / 2, 1.0f);
    const SDL_Rect picture = platform::Renderer::PictureRect(
        platform::Viewport::For(scene(), w, h), scene().MainCamera());
    EXPECT_GE(tl.x, picture.x - 1.0f);
    EXPECT_GE(tl.y, picture.y - 1.0f);
    EXPECT_LE(br.x, picture.x + picture.w + 1.0f);
    EXPECT_LE(br.y, picture.y + picture.h + 1.0f);
  }
  // An object's sprite lies wholly on the screen.
  void ExpectOnScreen(const GameObject* o, int w, int h) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(o, nullptr);
    const auto* sprite = o->GetComponent<platform::Sprite>();
    ASSERT_NE(sprite, nullptr);
    const auto view = platform::Viewport::For(scene(), w, h);
    const platform::Rect r = sprite->LocalRect();
    // Two opposite corners bound the sprite as long as it isn't rotated. Their y is not turned
    // over here, since the range 0 to h reads the same either way up.
    for (Vec2 corner : {Vec2{r.xMin, r.yMin}, Vec2{r.xMax, r.yMax}}) {
      const Vec2 s = view.WorldToScreen(o->WorldMatrix().Apply(corner));
      EXPECT_GE(s.x, -1.0f) << o->name();
      EXPECT_LE(s.x, w + 1.0f) << o->name();
      EXPECT_GE(s.y, -1.0f) << o->name();
      EXPECT_LE(s.y, h + 1.0f) << o->name();
    }
  }
  std::unique_ptr<platform::HeadlessRunner> runner_;
};

TEST_P(ScreenRefit, StartedAtTheShape) {
  const auto [w, h] = GetParam();
  Start(w, h);
  ExpectDesignAreaWhole(w, h);
}

TEST_P(ScreenRefit, ResizedToTheShapeAndBack) {
  const auto [w, h] = GetParam();
  Start(640, 960);
  UserManager::GetInstance()->SetStage(1);
  UIManager::GetInstance()->ShowView(UIManager::VIEW_GAME);
  ASSERT_TRUE(runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
  runner_->Run(120);  // the banners have come in
  // The second visit to the shape starts from a window already resized there and back, so a refit
  // that works only once, or builds on the previous size, shows up here.
  for (Shape s : {Shape{w, h}, Shape{640, 960}, Shape{w, h}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    engine().input().SetScreenSize(s.width, s.height);
    // The refit must be complete after a single frame.
    runner_->Run(1);
    ExpectDesignAreaWhole(s.width, s.height);
    ExpectOnScreen(scene().Find("GameTopBanner")->FindChild("Background"), s.width, s.height);
  }
}

TEST_P(ScreenRefit, TheMapsWindowFollowsTheScreen) {
  const auto [w, h] = GetParam();
  Start(640, 960);
  UIManager::GetInstance()->ShowView(UIManager::VIEW_MAIN);
  runner_->Run(130);
  engine().input().SetScreenSize(w, h);
  runner_->Run(1);
  MapPanel* map = MapPanel::GetInstance();
  ASSERT_NE(map, nullptr);
  // Design units per pixel, the inverse of the fit in ExpectDesignAreaWhole. At 1920 x 1080 it is
  // max(0.333, 0.889) = 0.889, so the map's window should be about 1706.7 x 960.
  const float s = std::max(640.0f / w, 960.0f / h);
  EXPECT_NEAR(map->mapPanel->clipRange.z, s * w, 0.5f);
  EXPECT_NEAR(map->mapPanel->clipRange.w, s * h, 0.5f);
  // The view stays within the map.
  EXPECT_GE(map->mapPanel->clipRange.y, map->yOffMin - 0.5f);
  // If yOffMax falls below yOffMin, taking the larger leaves yOffMin as the one allowed position,
  // within the slack.
  EXPECT_LE(map->mapPanel->clipRange.y, std::max(map->yOffMin, map->yOffMax) + 0.5f);
}

// The shapes lie on both sides of 2:3, and 640 x 960 is the case where resizing changes nothing.
// Test names come from the size, so each shape may be listed only once.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenRefit,
                         ::testing::Values(Shape{300, 1000}, Shape{640, 960}, Shape{1080, 2160},
                                           Shape{1920, 1080}, Shape{768, 1024}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace

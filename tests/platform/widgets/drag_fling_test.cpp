// A scroll view's fling and mouse wheel: a flick carries on as far as its
// speed says and no further than the cap allows, a drag that stopped before
// the release carries nothing on, and the wheel scrolls by notches.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/DragPanel.h"
#include "platform/widgets/Sprite.h"

namespace platform {
namespace {

class DragFling : public ::testing::Test {
 protected:
  // A 200 x 200 window over a column 20000 high (y 100 to -19900): room
  // enough that no fling here meets an edge.
  void SetUp() override {
    panelObj = scene.CreateObject("panel");
    clip = panelObj->AddComponent<ClipPanel>();
    clip->clipRange = {0, 0, 200, 200};
    drag = panelObj->AddComponent<DragPanel>();
    drag->contentBounds = {-100, -19900, 100, 100};
    // The whole column takes the pointer, wherever it has been scrolled.
    GameObject* item = scene.CreateObject("item", panelObj);
    item->SetLocalPosition({0, -9900, 0});
    auto* s = item->AddComponent<Sprite>();
    s->width = 200;
    s->height = 20000;
    item->AddComponent<BoxCollider>();
  }
  static Vec2 Window(Vec2 world) { return {320 + world.x, 480 - world.y}; }
  // Drags up by `step` a frame for `frames` frames, holds still for `hold`
  // frames, releases, and lets the content come to rest. Returns how far it
  // went after the release.
  float Fling(float step, int frames, int hold) {
    InputSystem& in = engine.input();
    in.QueuePointerDown(Window({0, 0}));
    engine.Step();
    float y = 0;
    for (int i = 0; i < frames; ++i) {
      y += step;
      in.QueuePointerMove(Window({0, y}));
      engine.Step();
    }
    for (int i = 0; i < hold; ++i) engine.Step();
    const float released = panelObj->localPosition().y;
    in.QueuePointerUp(Window({0, y}));
    for (int i = 0; i < 600; ++i) engine.Step();
    EXPECT_EQ(drag->momentum(), Vec2()) << "at rest";
    return panelObj->localPosition().y - released;
  }

  Engine engine;
  Scene& scene = engine.scene();
  GameObject* panelObj = nullptr;
  ClipPanel* clip = nullptr;
  DragPanel* drag = nullptr;
};

TEST_F(DragFling, TheReleaseCarriesTheRecentSpeedWithinTheCap) {
  const float most = drag->maxFling / (1.0f - drag->dampening);
  struct Case {
    const char* name;
    float step;
    int frames, hold;
    float atLeast, atMost;
  };
  const Case cases[] = {
      // About speed / (1 - friction) for a steady drag.
      {"slow drag", 5, 12, 0, 0.8f * 5 / (1 - drag->dampening), 5 / (1 - drag->dampening) + 1},
      {"quick flick", 150, 3, 0, 0.9f * most, most + 1},
      {"violent flick", 1500, 2, 0, 0.9f * most, most + 1},
      {"stopped before letting go", 100, 5, 20, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panelObj->SetLocalPosition({0, 0, 0});
    clip->clipRange = {0, 0, 200, 200};
    const float went = Fling(c.step, c.frames, c.hold);
    EXPECT_GE(went, c.atLeast);
    EXPECT_LE(went, c.atMost);
  }
  EXPECT_LT(most, 1200.0f) << "a flick goes a screen or two, not across the map";
}

TEST_F(DragFling, TheWheelScrollsByNotchesAndStopsAtTheEnds) {
  InputSystem& in = engine.input();
  struct Case {
    float notches;
    float y;  // content position after
  };
  // Towards the user (< 0) moves the content up, showing what lies below.
  for (Case c : {Case{-1, 90}, Case{-2, 270}, Case{1, 180}, Case{5, 0}, Case{-500, 19800}}) {
    SCOPED_TRACE(c.notches);
    in.QueueWheel(Window({0, 0}), c.notches);
    engine.Step();
    EXPECT_NEAR(panelObj->localPosition().y, c.y, 1e-3);
    EXPECT_NEAR(clip->clipRange.y, -c.y, 1e-3) << "the window stays put";
  }
  // Away from any panel the wheel does nothing.
  in.QueueWheel(Window({300, 0}), -1);
  engine.Step();
  EXPECT_NEAR(panelObj->localPosition().y, 19800, 1e-3);
}

}  // namespace
}  // namespace platform

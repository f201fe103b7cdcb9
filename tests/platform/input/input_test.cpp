#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

namespace platform {
namespace {

// Records the pointer events it receives.
class Probe : public Behaviour {
 public:
  Probe(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void OnPress(bool pressed) override { log_->push_back(tag_ + (pressed ? ":down" : ":up")); }
  void OnClick() override { log_->push_back(tag_ + ":click"); }
  void OnDrag(Vec2 delta) override {
    log_->push_back(tag_ + ":drag");
    drags.push_back(delta);
  }
  std::vector<Vec2> drags;

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

// The default screen is the 640 x 960 design area, one unit per pixel,
// with the world origin at the centre: window pixel (320, 480).
class InputTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  Engine engine;
  Scene& scene = engine.scene();
  InputSystem& input = engine.input();

  // A 100 x 100 sprite button centred on a world point.
  GameObject* MakeButton(const std::string& name, Vec2 at, int depth,
                         GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent);
    o->SetLocalPosition(Vec3(at));
    o->SetDepth(depth);
    auto* s = o->AddComponent<Sprite>();
    s->width = 100;
    s->height = 100;
    o->AddComponent<Button>();
    o->AddComponent<Probe>(&log, name);
    return o;
  }
  static Vec2 Window(Vec2 world) { return {320 + world.x, 480 - world.y}; }
  void Tap(Vec2 world) {
    input.QueuePointerDown(Window(world));
    input.QueuePointerUp(Window(world));
    engine.Step();
  }
};

TEST_F(InputTest, PressAndReleaseReachOnlyTheTopmostButton) {
  MakeButton("top", {0, 0}, 10);
  MakeButton("below", {20, 0}, 5);
  Tap({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"top:down", "top:up", "top:click"}));

  // Outside the top button but inside the lower one.
  log.clear();
  Tap({65, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"below:down", "below:up", "below:click"}));

  // Nothing there.
  log.clear();
  Tap({300, 300});
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, EqualDepthGoesByTreeOrder) {
  GameObject* first = MakeButton("first", {0, 0}, 0);
  MakeButton("second", {0, 0}, 0);
  Tap({0, 0});
  EXPECT_EQ(log.front(), "second:down");
  // A child is drawn after its parent.
  log.clear();
  MakeButton("child", {0, 0}, 0, first);
  first->SetSiblingIndex(1);
  Tap({0, 0});
  EXPECT_EQ(log.front(), "child:down");
}

TEST_F(InputTest, HitTestSkipsInactiveAndClippedTargets) {
  GameObject* top = MakeButton("top", {0, 0}, 10);
  MakeButton("below", {0, 0}, 1);
  top->SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(log.front(), "below:down");

  // A clip panel that does not cover the point hides its targets from it.
  log.clear();
  top->SetActive(true);
  GameObject* panel = scene.CreateObject("panel");
  panel->AddComponent<ClipPanel>()->clipRange = {200, 0, 100, 100};
  top->SetParent(panel);
  Tap({0, 0});
  EXPECT_EQ(log.front(), "below:down");
  panel->GetComponent<ClipPanel>()->clipRange = {0, 0, 100, 100};
  log.clear();
  Tap({0, 0});
  EXPECT_EQ(log.front(), "top:down");

  // Scaled to zero, as a collapsed panel is: it covers nothing.
  panel->SetLocalScale({0, 0, 0});
  log.clear();
  Tap({300, 400});
  EXPECT_TRUE(log.empty());
  Tap({0, 0});
  EXPECT_EQ(log.front(), "below:down");
}

TEST_F(InputTest, DragDeliversDeltasAndSuppressesTheClick) {
  GameObject* b = MakeButton("b", {0, 0}, 0);
  input.QueuePointerDown(Window({0, 0}));
  input.QueuePointerMove(Window({5, 2}));
  engine.Step();
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::PointerPosition(), Vec2(325, 482));  // y up from the bottom
  input.QueuePointerMove(Window({30, -10}));
  input.QueuePointerUp(Window({30, -10}));
  engine.Step();
  EXPECT_FALSE(Input::PointerDown());
  EXPECT_EQ(log, (std::vector<std::string>{"b:down", "b:drag", "b:drag", "b:up"}));
  auto* probe = b->GetComponent<Probe>();
  ASSERT_EQ(probe->drags.size(), 2u);
  EXPECT_EQ(probe->drags[0], Vec2(5, 2));
  EXPECT_EQ(probe->drags[1], Vec2(25, -12));
}

TEST_F(InputTest, ClickNeedsTheSameTargetAndASmallMove) {
  MakeButton("a", {0, 0}, 0);
  MakeButton("other", {200, 0}, 0);
  // Small wobble within the threshold: still a click.
  input.QueuePointerDown(Window({0, 0}));
  input.QueuePointerMove(Window({3, 4}));
  input.QueuePointerUp(Window({0, 0}));
  engine.Step();
  EXPECT_EQ(log.back(), "a:click");
  // Released over another target: no click for anyone.
  log.clear();
  input.QueuePointerDown(Window({0, 0}));
  input.QueuePointerUp(Window({200, 0}));
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:drag", "a:up"}));
  // Dragged away and back: no click either.
  log.clear();
  input.QueuePointerDown(Window({0, 0}));
  input.QueuePointerMove(Window({40, 0}));
  input.QueuePointerUp(Window({0, 0}));
  engine.Step();
  EXPECT_EQ(log.back(), "a:up");
}

TEST_F(InputTest, EventsWithoutABehaviourGoUpToTheNearestAncestorWithOne) {
  GameObject* item = scene.CreateObject("item");
  item->AddComponent<Probe>(&log, "item");
  GameObject* icon = scene.CreateObject("icon", item);
  icon->AddComponent<Sprite>()->width = 50;
  icon->GetComponent<Sprite>()->height = 50;
  icon->AddComponent<BoxCollider>();
  Tap({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"item:down", "item:up", "item:click"}));
}

TEST_F(InputTest, AnUnsizedLabelIsHitOverItsText) {
  GameObject* o = scene.CreateObject("label");
  auto* label = o->AddComponent<Label>();
  label->text = "Play";
  label->pivot = Pivot::Left;
  o->AddComponent<BoxCollider>();
  o->AddComponent<Probe>(&log, "label");
  Label::SetTextMeasure([](const Label& l) { return Vec2(20.0f * l.text.size(), 24.0f); });
  Tap({70, 5});   // within the 80 x 24 text right of the origin
  Tap({-10, 0});  // left of it
  Label::SetTextMeasure(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"label:down", "label:up", "label:click"}));
}

TEST_F(InputTest, ButtonCallsItsHandlersOnlyWhileEnabled) {
  GameObject* o = MakeButton("b", {0, 0}, 0);
  auto* button = o->GetComponent<Button>();
  button->useTint = true;
  int clicks = 0;
  button->onClick.push_back([&] { ++clicks; });
  input.QueuePointerDown(Window({0, 0}));
  engine.Step();
  EXPECT_EQ(o->GetComponent<Sprite>()->color, button->pressedColor);
  input.QueuePointerUp(Window({0, 0}));
  engine.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(o->GetComponent<Sprite>()->color, button->defaultColor);

  // A disabled button still catches the pointer but calls nothing.
  MakeButton("below", {0, 0}, -1);
  button->isEnabled = false;
  log.clear();
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.front(), "b:down");
  EXPECT_EQ(o->GetComponent<Sprite>()->color, button->disabledColor);
}

TEST_F(InputTest, ADestroyedTargetGetsNoMoreEvents) {
  GameObject* o = MakeButton("b", {0, 0}, 0);
  input.QueuePointerDown(Window({0, 0}));
  engine.Step();
  scene.DestroyImmediate(o);
  input.QueuePointerMove(Window({20, 0}));
  input.QueuePointerUp(Window({20, 0}));
  engine.Step();
  EXPECT_EQ(log, std::vector<std::string>{"b:down"});
}

TEST_F(InputTest, KeysAreSeenInTheFrameTheyHappen) {
  input.QueueKey(Key::Escape, true);
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
  input.QueueKey(Key::Escape, true);  // key repeat is not a new press
  engine.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  input.QueueKey(Key::Escape, false);
  engine.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  engine.Step();
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

TEST_F(InputTest, TheMainCameraMapsTheScreen) {
  // As the game fits a 1080 x 1920 screen: size max(640/1080, 960/1920)
  // under a root scaled by 2 / 1920.
  input.SetScreenSize(1080, 1920);
  GameObject* root = scene.CreateObject("UI2DRoot");
  root->SetLocalScale({2.0f / 1920, 2.0f / 1920, 2.0f / 1920});
  GameObject* cam = scene.CreateObject("Camera", root);
  cam->AddComponent<Camera>()->orthographicSize = 640.0f / 1080.0f;
  // A button 100 units right of the centre, in design units.
  MakeButton("b", {100, 0}, 0, root);
  // s x W = 640 design units across 1080 pixels.
  float pxPerUnit = 1080.0f / 640.0f;
  input.QueuePointerDown({540 + 100 * pxPerUnit, 960});
  input.QueuePointerUp({540 + 100 * pxPerUnit, 960});
  engine.Step();
  EXPECT_EQ(log.back(), "b:click");
  Vec2 screen = Input::WorldToScreen(scene.Find("b")->WorldPosition().xy());
  EXPECT_NEAR(screen.x, 540 + 100 * pxPerUnit, 1e-2);
  EXPECT_NEAR(screen.y, 960, 1e-2);
}

}  // namespace
}  // namespace platform

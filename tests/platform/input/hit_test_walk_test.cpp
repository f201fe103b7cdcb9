#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/draw/Viewport.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Sprite.h"

namespace platform {
namespace {

// The answer the hit test must give: the last of the drawing-ordered
// targets that covers the point.
GameObject* LastCovering(const Scene& scene, Vec2 screen) {
  const Vec2 world = Viewport::For(scene, 640, 960).ScreenToWorld(screen);
  const std::vector<HitTarget> targets = DrawList::CollectHitTargets(scene);
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    if (it->clipped && !it->clip.Contains(world)) continue;
    const Affine2& m = it->matrix;
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) continue;
    if (it->localRect.Contains(m.Inverse().Apply(world))) return it->object;
  }
  return nullptr;
}

// A crowded scene: equal and different depths, rotated and scaled parents,
// a clip panel, a collider without a widget, a collapsed one, disabled and
// inactive targets.
TEST(HitTestWalkTest, FindsWhatTheDrawOrderedListFindsEverywhere) {
  Engine engine;
  Scene& scene = engine.scene();
  auto button = [&](const std::string& name, GameObject* parent, Vec3 at, int depth, float size) {
    GameObject* o = scene.CreateObject(name, parent);
    o->SetLocalPosition(at);
    o->SetDepth(depth);
    auto* s = o->AddComponent<Sprite>();
    s->width = size;
    s->height = size;
    o->AddComponent<Button>();
    return o;
  };
  GameObject* board = scene.CreateObject("board");
  board->SetLocalEulerAngles({0, 0, 20});
  board->SetLocalScale({1.5f, 0.8f, 1});
  for (int i = 0; i < 36; ++i) {
    const float x = static_cast<float>((i % 6) * 60 - 150);
    const float y = static_cast<float>((i / 6) * 60 - 150);
    button("piece" + std::to_string(i), board, {x, y, 0}, i % 3, 90);
  }
  GameObject* panel = scene.CreateObject("panel");
  panel->SetLocalPosition({40, -60, 0});
  auto* clip = panel->AddComponent<ClipPanel>();
  clip->clipRange = {0, 0, 200, 120};
  for (int i = 0; i < 5; ++i)
    button("row" + std::to_string(i), panel, {static_cast<float>(i * 50 - 100), 0, 0}, 2, 70);
  GameObject* bare = scene.CreateObject("bare");
  bare->SetLocalScale({120, 80, 1});
  bare->SetDepth(1);
  bare->AddComponent<BoxCollider>();
  GameObject* boxed = button("boxed", nullptr, {-100, 200, 0}, 5, 10);
  boxed->AddComponent<BoxCollider>()->size = {160, 60};
  button("collapsed", nullptr, {0, 0, 0}, 9, 300)->SetLocalScale({0, 1, 1});
  button("disabled", nullptr, {0, 0, 0}, 8, 300)->GetComponent<Button>()->SetEnabled(false);
  button("hidden", nullptr, {0, 0, 0}, 8, 300)->SetActive(false);
  button("top", nullptr, {150, 150, 0}, 3, 120);

  int hits = 0;
  for (int y = 0; y <= 960; y += 7) {
    for (int x = 0; x <= 640; x += 7) {
      const Vec2 screen{static_cast<float>(x), static_cast<float>(y)};
      GameObject* expected = LastCovering(scene, screen);
      ASSERT_EQ(InputSystem::HitTest(scene, 640, 960, screen), expected)
          << "at " << x << "," << y << ": " << (expected ? expected->name() : "nothing");
      hits += expected != nullptr;
    }
  }
  EXPECT_GT(hits, 1000);  // the scene is really hit, not missed everywhere
}

}  // namespace
}  // namespace platform

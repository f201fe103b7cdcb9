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

// Whole subtrees without a target are passed by: targets added deep down
// after their parents, moved to another parent, copied with a template or
// left in a destroyed subtree keep the answer that of the list.
TEST(HitTestWalkTest, TargetsMadeMovedClonedAndDestroyedAfterTheTreeIsBuilt) {
  Engine engine;
  Scene& scene = engine.scene();
  auto sized = [&](const std::string& name, GameObject* parent, Vec3 at, float size) {
    GameObject* o = scene.CreateObject(name, parent);
    o->SetLocalPosition(at);
    auto* s = o->AddComponent<Sprite>();
    s->width = s->height = size;
    return o;
  };
  GameObject* left = scene.CreateObject("left");
  left->SetLocalPosition({-150, 0, 0});
  GameObject* right = scene.CreateObject("right");
  right->SetLocalPosition({150, 0, 0});
  // Added below parents already in the tree.
  GameObject* deep = sized("deep", scene.CreateObject("mid", left), {0, 100, 0}, 80);
  deep->AddComponent<Button>();
  GameObject* moving = scene.CreateObject("moving", left);
  sized("movingPiece", moving, {0, -100, 0}, 80)->AddComponent<BoxCollider>();
  GameObject* doomed = scene.CreateObject("doomed", right);
  sized("doomedPiece", doomed, {0, 0, 0}, 100)->AddComponent<Button>();
  GameObject* under = sized("under", right, {0, 0, 0}, 140);
  under->SetDepth(-1);
  under->AddComponent<Button>();
  // A template with its target below a bare root.
  GameObject* model = scene.CreateObject("model");
  model->SetActive(false);
  sized("modelPiece", model, {0, 250, 0}, 60)->AddComponent<Button>();

  GameObject* expectedMoved = nullptr;
  auto sweep = [&](const char* when) {
    int hits = 0;
    for (int y = 0; y <= 960; y += 9) {
      for (int x = 0; x <= 640; x += 9) {
        const Vec2 screen{static_cast<float>(x), static_cast<float>(y)};
        GameObject* expected = LastCovering(scene, screen);
        ASSERT_EQ(InputSystem::HitTest(scene, 640, 960, screen), expected)
            << when << " at " << x << "," << y;
        hits += expected != nullptr && expected == expectedMoved;
      }
    }
    if (expectedMoved != nullptr) {
      EXPECT_GT(hits, 0) << when;
    }
  };
  sweep("built");
  moving->SetParent(right);
  expectedMoved = moving->GetChild(0);
  sweep("moved");
  GameObject* copy = scene.Instantiate(model, left);
  copy->SetActive(true);
  expectedMoved = copy->GetChild(0);
  sweep("cloned");
  scene.DestroyImmediate(doomed);
  expectedMoved = under;
  sweep("destroyed");
}

}  // namespace
}  // namespace platform

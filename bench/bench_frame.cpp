#include <benchmark/benchmark.h>

#include <string>

#include "platform/draw/DrawList.h"
#include "platform/input/InputSystem.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Sprite.h"

namespace {

using platform::Vec3;

// A light per-frame script, as pieces have.
class Bob : public platform::Behaviour {
 public:
  void Update() override {
    Vec3 p = gameObject()->localPosition();
    p.z = (p.z > 0.0f) ? -0.01f : 0.01f;
    gameObject()->SetLocalPosition(p);
  }
};

// 500 sprite objects in a small tree (8 columns under a board root), 100
// of them scripted, and 200 tweens that never run out.
void BuildScene(platform::Engine& engine) {
  platform::Scene& scene = engine.scene();
  platform::GameObject* root = scene.CreateObject("GameEngine");
  platform::GameObject* columns[8];
  for (int c = 0; c < 8; ++c) columns[c] = scene.CreateObject("col" + std::to_string(c), root);
  for (int i = 0; i < 500; ++i) {
    platform::GameObject* o = scene.CreateObject("cube" + std::to_string(i), columns[i % 8]);
    o->SetLocalPosition({(i % 8) * 80.0f, (i / 8) * 80.0f, 0});
    o->SetDepth(i % 5);
    auto* s = o->AddComponent<platform::Sprite>();
    s->spriteName = "Fruit" + std::to_string(i % 7 + 1);
    s->width = 80;
    s->height = 80;
    if (i % 5 == 0) o->AddComponent<Bob>();
    if (i < 200) {
      switch (i % 4) {
        case 0:
          platform::Tween::MoveTo(o, {0, -500, 0}, 1e9f).SetEase(platform::Ease::Linear);
          break;
        case 1:
          platform::Tween::ScaleTo(o, {2, 2, 1}, 1e9f);
          break;
        case 2:
          platform::Tween::RotateTo(o, {0, 0, 360}, 1e9f).SetEase(platform::Ease::EaseOutBack);
          break;
        default:
          platform::Tween::AlphaTo(o, 0.0f, 1e9f);
          break;
      }
    }
  }
  engine.Step();  // starts the behaviours
}

void BM_HeadlessFrame(benchmark::State& state) {
  platform::Engine engine;
  BuildScene(engine);
  for (auto _ : state) engine.Step();
  state.counters["tweens"] = engine.scene().tweens().runningCount();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// What the renderer adds on top: the draw list and its change hash.
void BM_DrawListAndHash(benchmark::State& state) {
  platform::Engine engine;
  BuildScene(engine);
  for (auto _ : state) {
    auto list = platform::DrawList::Collect(engine.scene());
    benchmark::DoNotOptimize(platform::DrawList::Hash(list));
  }
}
BENCHMARK(BM_DrawListAndHash)->Unit(benchmark::kMicrosecond);

// Short-lived effects as a cleared piece makes them: each frame a burst of
// 8 sprites that each fly out and fade over 0.32 s and are destroyed when
// the fade ends, under a board of 100 scripted objects.
void BM_BurstFrame(benchmark::State& state) {
  platform::Engine engine;
  platform::Scene& scene = engine.scene();
  platform::GameObject* panel = scene.CreateObject("panel");
  for (int i = 0; i < 100; ++i) scene.CreateObject("cube", panel)->AddComponent<Bob>();
  int made = 0;
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i, ++made) {
      platform::GameObject* o = scene.CreateObject("shard", panel);
      auto* s = o->AddComponent<platform::Sprite>();
      s->spriteName = "Shard";
      s->SetDepth(71);
      platform::Tween::MoveTo(o, {made % 50 * 1.0f, 10, 0}, 0.32f)
          .SetEase(platform::Ease::EaseOutQuad);
      platform::Ref<platform::GameObject> self(o);
      platform::Tween::AlphaTo(o, 0.0f, 0.32f).OnComplete([self] {
        if (platform::GameObject* g = self.get()) platform::Destroy(g);
      });
    }
    engine.Step();
  }
  state.counters["tweens"] = scene.tweens().runningCount();
}
BENCHMARK(BM_BurstFrame)->Unit(benchmark::kMicrosecond);

// A pointer press on the scene above plus a board of 9 x 9 pieces with
// colliders: the walk a bot's every drag makes twice.
void BM_HitTest(benchmark::State& state) {
  platform::Engine engine;
  BuildScene(engine);
  platform::Scene& scene = engine.scene();
  platform::GameObject* board = scene.CreateObject("board");
  for (int i = 0; i < 81; ++i) {
    platform::GameObject* o = scene.CreateObject("piece", board);
    o->SetLocalPosition({(i % 9) * 60.0f - 240, (i / 9) * 60.0f - 240, 0});
    o->AddComponent<platform::BoxCollider>()->size = {56, 56};
  }
  int n = 0;
  for (auto _ : state) {
    const platform::Vec2 at{static_cast<float>(60 + n % 9 * 60),
                            static_cast<float>(240 + n / 9 % 9 * 60)};
    benchmark::DoNotOptimize(platform::InputSystem::HitTest(scene, 640, 960, at));
    ++n;
  }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

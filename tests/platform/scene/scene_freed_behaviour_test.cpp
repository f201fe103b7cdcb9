#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

// Behaviours whose memory goes while the scene's frame lists still name them:
// the lists must read them as gone, never touch the freed memory (the
// AddressSanitizer build reports any such read).
namespace platform {
namespace {

class Counter : public Behaviour {
 public:
  void Start() override { ++starts; }
  void Update() override { ++updates; }
  int starts = 0;
  int updates = 0;
};

// A list window as the house-ad list is built: its Start hides the item
// surfaces under it, so their behaviours wait, unstarted, until the window
// goes away with them.
class HidesItems : public Behaviour {
 public:
  void Start() override {
    for (int i = 0; i < gameObject()->childCount(); ++i) gameObject()->GetChild(i)->SetActive(false);
  }
};

struct Case {
  const char* name;
  // Builds the doomed part under `root` and returns it.
  std::function<GameObject*(Scene&, GameObject* root)> build;
  bool destroyNow;  // DestroyImmediate, else Destroy (at the end of the frame)
  bool destroyRoot;  // the whole tree, else only the object build returned
};

GameObject* HiddenItem(Scene& scene, GameObject* root) {
  root->AddComponent<HidesItems>();
  GameObject* item = scene.CreateObject("item", root);
  item->AddComponent<Counter>();
  return item;
}

GameObject* DisabledOne(Scene& scene, GameObject* root) {
  GameObject* o = scene.CreateObject("disabled", root);
  o->AddComponent<Counter>()->SetEnabled(false);
  return o;
}

GameObject* UnderInactiveParent(Scene& scene, GameObject* root) {
  GameObject* parked = scene.CreateObject("parked", root);
  parked->SetActive(false);
  scene.CreateObject("child", parked)->AddComponent<Counter>();
  return parked;
}

GameObject* StartedOne(Scene& scene, GameObject* root) {
  GameObject* o = scene.CreateObject("started", root);
  o->AddComponent<Counter>();
  return o;
}

TEST(SceneFreedBehaviourTest, ListsForgetBehavioursFreedBeforeOrAfterTheyStarted) {
  const Case cases[] = {
      {"hidden list item, window destroyed at frame end", HiddenItem, false, true},
      {"hidden list item, window destroyed at once", HiddenItem, true, true},
      {"hidden list item destroyed on its own", HiddenItem, false, false},
      {"disabled behaviour, destroyed at once", DisabledOne, true, false},
      {"disabled behaviour, tree destroyed at frame end", DisabledOne, false, true},
      {"under an inactive parent, parent destroyed", UnderInactiveParent, false, false},
      {"under an inactive parent, tree destroyed at once", UnderInactiveParent, true, true},
      {"started behaviour destroyed at frame end", StartedOne, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    Counter* before = scene.CreateObject("before")->AddComponent<Counter>();
    GameObject* root = scene.CreateObject("window");
    GameObject* doomed = c.build(scene, root);
    scene.Step();
    GameObject* target = c.destroyRoot ? root : doomed;
    if (c.destroyNow) {
      scene.DestroyImmediate(target);
    } else {
      scene.Destroy(target);
    }
    // Frames after the memory has gone: every phase walks its lists.
    for (int i = 0; i < 3; ++i) {
      scene.Step();
      scene.BroadcastApplicationPause(i % 2 == 0);
      (void)scene.QuietFrames();
      for (Behaviour* b : scene.Behaviours()) EXPECT_TRUE(b->IsAlive());
    }
    // Behaviours made afterwards take the freed ones' place in the lists and
    // still start once, in the same frame as always.
    Counter* after = scene.CreateObject("after")->AddComponent<Counter>();
    scene.Step();
    scene.Step();
    EXPECT_EQ(after->starts, 1);
    EXPECT_EQ(after->updates, 2);
    EXPECT_EQ(before->starts, 1);
    EXPECT_EQ(before->updates, 6);
  }
}

// The scene going away with unstarted behaviours still listed frees them
// once, with no read after.
TEST(SceneFreedBehaviourTest, SceneClosesWithUnstartedBehavioursListed) {
  auto scene = std::make_unique<Scene>();
  GameObject* root = scene->CreateObject("window");
  HiddenItem(*scene, root);
  DisabledOne(*scene, root);
  scene->Step();
  scene->Destroy(root);
  scene.reset();
}

}  // namespace
}  // namespace platform

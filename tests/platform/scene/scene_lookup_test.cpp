#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Sprite.h"

namespace platform {
namespace {

// What activeInHierarchy() must say: the object's flag and every ancestor's.
bool WalkActive(const GameObject* o) {
  for (; o != nullptr; o = o->parent()) {
    if (!o->activeSelf()) return false;
  }
  return true;
}

// Counts its Start and Update calls.
class Counter : public Behaviour {
 public:
  void Start() override { ++starts; }
  void Update() override { ++updates; }
  int starts = 0;
  int updates = 0;
};

void ExpectTreeAgrees(const GameObject* o, const std::string& step) {
  EXPECT_EQ(o->activeInHierarchy(), WalkActive(o)) << o->name() << " after " << step;
  for (int i = 0; i < o->childCount(); ++i) ExpectTreeAgrees(o->GetChild(i), step);
}

void CollectCounters(GameObject* o, std::vector<Counter*>& out) {
  for (Counter* c : o->GetComponents<Counter>()) out.push_back(c);
  for (int i = 0; i < o->childCount(); ++i) CollectCounters(o->GetChild(i), out);
}

// One frame: exactly the behaviours on objects active in the hierarchy update.
void ExpectUpdatesFollow(Scene& scene, const std::string& step) {
  std::vector<Counter*> all;
  for (int i = 0; i < scene.rootCount(); ++i) CollectCounters(scene.GetRoot(i), all);
  std::vector<int> before;
  for (Counter* c : all) before.push_back(c->updates);
  scene.Step();
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->updates - before[i], WalkActive(all[i]->gameObject()) ? 1 : 0)
        << all[i]->gameObject()->name() << " after " << step;
  }
}

void ExpectSceneAgrees(const Scene& scene, const std::string& step) {
  for (int i = 0; i < scene.rootCount(); ++i) ExpectTreeAgrees(scene.GetRoot(i), step);
}

TEST(SceneLookupTest, ActiveInHierarchyFollowsFlagsAndMoves) {
  Scene scene;
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b", a);
  GameObject* c = scene.CreateObject("c", b);
  GameObject* d = scene.CreateObject("d", c);
  GameObject* e = scene.CreateObject("e");
  GameObject* f = scene.CreateObject("f", e);
  for (GameObject* o : {a, b, c, d, e, f}) o->AddComponent<Counter>();
  GameObject* clone = nullptr;

  // Each step is checked against a walk up the tree for every object.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"a off", [&] { a->SetActive(false); }},
      {"c off under an inactive a", [&] { c->SetActive(false); }},
      {"a on, c still off", [&] { a->SetActive(true); }},
      {"d moved out to the root", [&] { d->SetParent(nullptr); }},
      {"e off", [&] { e->SetActive(false); }},
      {"d moved under inactive e", [&] { d->SetParent(f, true); }},
      {"b moved under inactive e", [&] { b->SetParent(e); }},
      {"e on", [&] { e->SetActive(true); }},
      {"c on", [&] { c->SetActive(true); }},
      {"f off", [&] { f->SetActive(false); }},
      {"clone of e under a", [&] { clone = scene.Instantiate(e, a); }},
      {"a off with the clone", [&] { a->SetActive(false); }},
      {"clone moved to the root", [&] { clone->SetParent(nullptr); }},
      {"a on", [&] { a->SetActive(true); }},
      {"a loop refused", [&] { a->SetParent(a); }},
      {"e destroyed", [&] { scene.DestroyImmediate(e); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    ExpectSceneAgrees(scene, name);
    ExpectUpdatesFollow(scene, name);
  }
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->activeInHierarchy());
  GameObject* clonedF = clone->FindChild("f");
  ASSERT_NE(clonedF, nullptr);
  EXPECT_FALSE(clonedF->activeInHierarchy());  // copied inactive
  EXPECT_FALSE(clonedF->FindChild("d")->activeInHierarchy());
  clonedF->SetActive(true);
  EXPECT_TRUE(clonedF->FindChild("d")->activeInHierarchy());
  ExpectSceneAgrees(scene, "cloned f on");
}

TEST(SceneLookupTest, MainCameraIsTheFirstUsableOneInTreeOrder) {
  // Roots "holder" (with child "nested", camera N) and "late" (cameras L1
  // then L2); N is made last but comes first in tree order.
  struct Setup {
    GameObject* holder;
    GameObject* nested;
    GameObject* late;
    Camera* l1;
  };
  struct Case {
    const char* what;
    std::function<void(const Setup&)> change;
    const char* expected;  // "N", "L1", "L2" or "" for none
  };
  const std::vector<Case> cases = {
      {"tree order, not creation order", [](const Setup&) {}, "N"},
      {"N's branch inactive", [](const Setup& s) { s.holder->SetActive(false); }, "L1"},
      {"N disabled", [](const Setup& s) { s.nested->GetComponent<Camera>()->enabled = false; },
       "L1"},
      {"N destroyed", [](const Setup& s) { DestroyImmediate(s.nested); }, "L1"},
      {"late moved to the front of the roots", [](const Setup& s) { s.late->SetSiblingIndex(0); },
       "L1"},
      {"N moved below late", [](const Setup& s) { s.nested->SetParent(s.late); }, "L1"},
      {"N off and L1 disabled: the second camera on late",
       [](const Setup& s) {
         s.nested->SetActive(false);
         s.l1->enabled = false;
       },
       "L2"},
      {"N off, then on again", [](const Setup& s) {
         s.nested->SetActive(false);
         s.nested->SetActive(true);
       },
       "N"},
      {"none usable",
       [](const Setup& s) {
         s.nested->SetActive(false);
         s.late->SetActive(false);
       },
       ""},
  };
  for (const Case& c : cases) {
    Scene scene;
    Setup s{};
    s.holder = scene.CreateObject("holder");
    s.late = scene.CreateObject("late");
    s.l1 = s.late->AddComponent<Camera>();
    Camera* l2 = s.late->AddComponent<Camera>();
    s.nested = scene.CreateObject("nested", s.holder);
    Camera* n = s.nested->AddComponent<Camera>();
    c.change(s);
    Camera* cam = scene.MainCamera();
    const std::string got = cam == nullptr ? "" : cam == n ? "N" : cam == s.l1 ? "L1" : cam == l2 ? "L2" : "?";
    EXPECT_EQ(got, c.expected) << c.what;
    // Still right after a frame has swept the dead.
    scene.Step();
    EXPECT_EQ(scene.MainCamera(), cam) << c.what;
  }
}

// A mark that is not itself a component, found through a cross cast.
class Marked {
 public:
  virtual ~Marked() = default;
  int mark = 7;
};

class Plain : public Behaviour {};
class MarkedBehaviour : public Behaviour, public Marked {};
class MarkedSprite : public Sprite, public Marked {};
// Nothing derives from it: looked up by its type id alone.
class Sealed final : public Component {
 public:
  int n = 0;
};

TEST(SceneLookupTest, LookupsByTypeAgreeForEveryPairOfTypes) {
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  Sprite* sprite = o->AddComponent<Sprite>();
  Plain* plain = o->AddComponent<Plain>();
  MarkedBehaviour* marked = o->AddComponent<MarkedBehaviour>();
  MarkedSprite* markedSprite = o->AddComponent<MarkedSprite>();
  // Past the components an object keeps in place.
  Sealed* sealed = o->AddComponent<Sealed>();
  o->AddComponent<Sealed>()->n = 2;
  GameObject* bare = scene.CreateObject("bare");
  bare->AddComponent<MarkedSprite>();

  // Asked twice: the second answer comes from what the first one learnt.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(o->GetComponent<Widget>(), sprite);
    EXPECT_EQ(o->GetComponent<Behaviour>(), plain);
    EXPECT_EQ(o->GetComponent<MarkedBehaviour>(), marked);
    EXPECT_EQ(o->GetComponent<Marked>(), static_cast<Marked*>(marked));
    EXPECT_EQ(o->GetComponent<Camera>(), nullptr);
    EXPECT_EQ(o->GetComponent<Sealed>(), sealed);
    EXPECT_EQ(bare->GetComponent<Sealed>(), nullptr);
    EXPECT_EQ(o->GetComponents<Marked>(),
              (std::vector<Marked*>{static_cast<Marked*>(marked), static_cast<Marked*>(markedSprite)}));
    EXPECT_EQ(o->GetComponents<Sprite>(), (std::vector<Sprite*>{sprite, markedSprite}));
    EXPECT_EQ(bare->GetComponent<Behaviour>(), nullptr);
    ASSERT_NE(bare->GetComponent<Marked>(), nullptr);
    EXPECT_EQ(bare->GetComponent<Marked>()->mark, 7);
  }

  // A clone's components answer as the template's do.
  markedSprite->mark = 9;
  GameObject* copy = scene.Instantiate(o);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetComponent<MarkedSprite>(), markedSprite);
  EXPECT_EQ(copy->GetComponents<Marked>().size(), 2u);
  EXPECT_EQ(copy->GetComponents<Marked>()[1]->mark, 9);
  EXPECT_NE(copy->GetComponent<Behaviour>(), nullptr);
  ASSERT_NE(copy->GetComponent<Sealed>(), nullptr);
  EXPECT_NE(copy->GetComponent<Sealed>(), sealed);
  EXPECT_EQ(copy->GetComponent<Sealed>()->n, 0);
  EXPECT_EQ(copy->GetComponents<Sealed>().size(), 2u);
}

TEST(SceneLookupTest, BehavioursThatWaitedStartOnceTheyMayAndNeverTwice) {
  Scene scene;
  GameObject* parked = scene.CreateObject("parked");
  parked->SetActive(false);
  Counter* waiting = scene.CreateObject("w", parked)->AddComponent<Counter>();
  Counter* disabled = scene.CreateObject("d")->AddComponent<Counter>();
  disabled->SetEnabled(false);
  Counter* ready = scene.CreateObject("r")->AddComponent<Counter>();
  Counter* doomed = scene.CreateObject("x")->AddComponent<Counter>();
  scene.DestroyImmediate(doomed->gameObject());

  for (int i = 0; i < 3; ++i) scene.Step();
  EXPECT_EQ(ready->starts, 1);
  EXPECT_EQ(ready->updates, 3);
  EXPECT_EQ(waiting->starts, 0);
  EXPECT_EQ(disabled->starts, 0);

  parked->SetActive(true);
  disabled->SetEnabled(true);
  scene.Step();
  parked->SetActive(false);
  disabled->SetEnabled(false);
  scene.Step();
  parked->SetActive(true);
  disabled->SetEnabled(true);
  scene.Step();
  for (Counter* c : {waiting, disabled}) {
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 2);
  }
  EXPECT_EQ(ready->starts, 1);
  EXPECT_EQ(ready->updates, 6);
}

// The start phase looks again only after a behaviour was made, enabled or
// activated: moving out from under an inactive parent counts, and so does
// an activation by a Start, which starts the woken one next frame.
TEST(SceneLookupTest, BehavioursWokenByAMoveOrByAStartStillStart) {
  class Waker : public Behaviour {
   public:
    void Start() override { target->SetActive(true); }
    GameObject* target = nullptr;
  };
  Scene scene;
  GameObject* parked = scene.CreateObject("parked");
  parked->SetActive(false);
  Counter* moved = scene.CreateObject("m", parked)->AddComponent<Counter>();
  GameObject* sleeper = scene.CreateObject("s");
  sleeper->SetActive(false);
  Counter* woken = sleeper->AddComponent<Counter>();
  for (int i = 0; i < 2; ++i) scene.Step();
  EXPECT_EQ(moved->starts, 0);
  EXPECT_EQ(woken->starts, 0);

  moved->gameObject()->SetParent(nullptr);
  scene.Step();
  EXPECT_EQ(moved->starts, 1);
  scene.CreateObject("w")->AddComponent<Waker>()->target = sleeper;
  scene.Step();  // the waker starts after the sleeper's place in the list
  EXPECT_EQ(woken->starts, 0);
  scene.Step();
  EXPECT_EQ(woken->starts, 1);
  EXPECT_EQ(woken->updates, 1);
}

// Changes made by one Update reach behaviours later in the same frame.
TEST(SceneLookupTest, ChangesDuringTheUpdatePhaseCountAtOnce) {
  class Switcher : public Behaviour {
   public:
    void Update() override {
      if (!act) return;
      act();
      act = nullptr;
    }
    std::function<void()> act;
  };
  class Tally : public Behaviour {
   public:
    explicit Tally(int* n) : n_(n) {}
    void Update() override { ++*n_; }
    int* n_;
  };
  struct Case {
    const char* what;
    std::function<void(Tally* target, GameObject* holder)> change;
    bool startEnabled;
    bool startActive;
    int updatesThisFrame;
    int updatesNextFrame;
  };
  const std::vector<Case> cases = {
      {"disabled", [](Tally* t, GameObject*) { t->SetEnabled(false); }, true, true, 0, 0},
      {"enabled again", [](Tally* t, GameObject*) { t->SetEnabled(true); }, false, true, 1, 1},
      {"holder deactivated", [](Tally*, GameObject* h) { h->SetActive(false); }, true, true, 0,
       0},
      {"holder activated", [](Tally*, GameObject* h) { h->SetActive(true); }, true, false, 1, 1},
      {"destroyed", [](Tally*, GameObject* h) { DestroyImmediate(h); }, true, true, 0, 0},
      {"destroyed at the end of the frame", [](Tally*, GameObject* h) { Destroy(h); }, true,
       true, 1, 0},
  };
  for (const Case& c : cases) {
    Scene scene;
    auto* switcher = scene.CreateObject("switcher")->AddComponent<Switcher>();
    GameObject* holder = scene.CreateObject("holder");
    int updates = 0;
    Tally* target = scene.CreateObject("target", holder)->AddComponent<Tally>(&updates);
    scene.Step();  // both started and updated once
    ASSERT_EQ(updates, 1) << c.what;
    target->SetEnabled(c.startEnabled);
    holder->SetActive(c.startActive);
    scene.Step();
    const int before = updates;
    switcher->act = [&] { c.change(target, holder); };
    scene.Step();
    EXPECT_EQ(updates - before, c.updatesThisFrame) << c.what;
    scene.Step();  // and the frame after, once the change has settled
    EXPECT_EQ(updates - before, c.updatesThisFrame + c.updatesNextFrame) << c.what;
  }
}

}  // namespace
}  // namespace platform

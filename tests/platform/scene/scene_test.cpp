/*
 * Drives an Engine and its Scene through object creation, cloning, lookup, activation, pausing and
 * destruction, and reads most results back from a shared log of strings. Behaviours placed on
 * objects append tagged entries as their callbacks run, so a test can compare the order of events
 * or count one entry. Some effects are expected inside the call itself, such as waking on
 * activation, while start and update wait for engine.Step(), which also carries out deferred
 * destruction. The closing tests build engines in inner blocks to see what their construction
 * installs and what their destruction undoes.
 */
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/services/Clock.h"
#include "platform/services/Random.h"
#include "platform/services/SettingsStore.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace platform {
namespace {

// Writes what happens to it into a shared log.
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void Awake() override { Add("awake"); }
  void Start() override { Add("start"); }
  void Update() override { Add("update"); }
  void OnApplicationPause(bool paused) override { Add(paused ? "pause" : "resume"); }
  void OnDestroy() override { Add("destroy"); }

  // These two fields have no effect on the recorder itself. They give the cloning test a plain
  // value and a reference to look for in the copy.
  int value = 0;
  Ref<GameObject> other;

 protected:
  // Add is private, so a derived recorder logs its extra callbacks through here and keeps the same
  // tag format.
  void Note(const std::string& what) { Add(what); }

 private:
  // Entries have the form tag:event, for example "p:destroy", and the tests match that text
  // exactly.
  void Add(const std::string& what) { log_->push_back(tag_ + ":" + what); }
  // Borrowed, not owned. A cloned recorder carries the same pointer and tag, so it writes to the
  // same log as its template and its entries look the same.
  std::vector<std::string>* log_;
  std::string tag_;
};

class SceneTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the engine: OnDestroy writes here
  Engine engine;
  // Bound from engine, so it has to be declared after it: members are initialised in declaration
  // order.
  Scene& scene = engine.scene();

  // Adds one for an entry equal to the whole string; an event that did not happen gives 0.
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
  }
};

TEST_F(SceneTest, ImmediateDestroyClearsEveryHandleAtOnce) {
  GameObject* parent = scene.CreateObject("parent");
  GameObject* child = scene.CreateObject("child", parent);
  auto* parentRec = parent->AddComponent<Recorder>(&log, "p");
  auto* childRec = child->AddComponent<Recorder>(&log, "c");
  auto* sprite = child->AddComponent<Sprite>();
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Recorder> parentRecRef(parentRec), childRecRef(childRec);
  Ref<Sprite> spriteRef(sprite);
  // A handle to the base type, made from the derived handle, has to go absent along with it.
  Ref<Behaviour> asBase = childRecRef;

  // Just the parent is named, yet the child and the components of both must go with it, before the
  // call returns.
  scene.DestroyImmediate(parent);

  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(parentRecRef.get(), nullptr);
  EXPECT_EQ(childRecRef.get(), nullptr);
  EXPECT_FALSE(spriteRef);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(scene.Find("parent"), nullptr);
  EXPECT_EQ(scene.Find("child"), nullptr);
  EXPECT_EQ(Count("p:destroy"), 1);
  EXPECT_EQ(Count("c:destroy"), 1);

  engine.Step();  // frees the memory; handles stay absent
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRecRef);
  // The objects were gone before the first Step, so no update may have been logged.
  EXPECT_EQ(Count("p:update"), 0);
}

// Destroys a target from its Update and checks the handle within the frame.
class Destroyer : public Behaviour {
 public:
  Ref<GameObject> target;
  bool presentAfterCall = false;
  void Update() override {
    // Once the target is gone the handle tests false, so later frames make no further call.
    if (!target) return;
    Destroy(target.get());
    // Sampled straight after the request, in the same Update, to show that a deferred destroy
    // leaves the handle valid until the frame ends.
    presentAfterCall = static_cast<bool>(target);
  }
};

TEST_F(SceneTest, DeferredDestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* victim = scene.CreateObject("victim");
  GameObject* child = scene.CreateObject("child", victim);
  child->AddComponent<Recorder>(&log, "c");
  auto* d = scene.CreateObject("destroyer")->AddComponent<Destroyer>();
  d->target = victim;
  // The child is not destroyed by name; its handle shows that the deferred path takes the subtree
  // too.
  Ref<GameObject> victimRef(victim), childRef(child);

  engine.Step();

  EXPECT_TRUE(d->presentAfterCall);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Count("c:destroy"), 1);
  EXPECT_EQ(scene.Find("victim"), nullptr);
  // The child still updated in its last frame.
  EXPECT_EQ(Count("c:update"), 1);
}

TEST_F(SceneTest, DestroyingTwiceOrFromOnDestroyIsHarmless) {
  class SelfDestroyer : public Behaviour {
   public:
    void OnDestroy() override {
      // Both calls aim at the object whose destruction is already running, so they must neither
      // recurse nor queue it afresh.
      DestroyImmediate(gameObject());
      Destroy(gameObject());
      ++calls;
    }
    int calls = 0;
  };
  GameObject* o = scene.CreateObject("o");
  auto* s = o->AddComponent<SelfDestroyer>();
  Ref<SelfDestroyer> ref(s);
  // Two requests for one object are pending when Step runs; the second must not act on an object
  // that is already gone.
  scene.Destroy(o);
  scene.Destroy(o);
  engine.Step();
  EXPECT_FALSE(ref);
  // The handle is absent here, so the argument is null and the call has to accept that.
  scene.DestroyImmediate(ref ? ref->gameObject() : nullptr);  // nothing left to destroy
}

TEST_F(SceneTest, OnDestroyThatDestroysAnAncestorRunsEachHandlerOnce) {
  class KillsGrandparent : public Behaviour {
   public:
    // Both parent links must still be intact while OnDestroy runs, because they are followed
    // without a null check.
    void OnDestroy() override { DestroyImmediate(gameObject()->parent()->parent()); }
  };
  GameObject* top = scene.CreateObject("top");
  GameObject* mid = scene.CreateObject("mid", top);
  GameObject* low = scene.CreateObject("low", mid);
  top->AddComponent<Recorder>(&log, "top");
  mid->AddComponent<Recorder>(&log, "mid");
  low->AddComponent<Recorder>(&log, "low");
  low->AddComponent<KillsGrandparent>();
  Ref<GameObject> topRef(top);
  // Teardown starts at mid, reaches low, and low's handler then destroys top, whose subtree holds
  // the two objects already being torn down. The counts below show that the nested pass must not
  // run their handlers again.
  scene.DestroyImmediate(mid);
  EXPECT_FALSE(topRef);
  EXPECT_EQ(Count("top:destroy"), 1);
  EXPECT_EQ(Count("mid:destroy"), 1);
  EXPECT_EQ(Count("low:destroy"), 1);
  EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(SceneTest, InstantiateNamesTheCloneAndCopiesComponents) {
  GameObject* templ = scene.CreateObject("Piece");
  templ->SetLocalPosition({10, 20, -2});
  templ->SetDepth(7);
  // Switched off before the recorder is added, so the template does not wake and later entries can
  // come only from the clone.
  templ->SetActive(false);
  GameObject* face = scene.CreateObject("Face", templ);
  auto* sprite = face->AddComponent<Sprite>();
  sprite->spriteName = "Fruit3";
  sprite->width = 80;
  auto* rec = templ->AddComponent<Recorder>(&log, "t");
  rec->value = 42;
  // Points inside the template's own tree, which makes it visible whether a plain reference is
  // copied or redirected.
  rec->other = face;
  GameObject* bar = scene.CreateObject("Bar", templ);
  auto* slider = bar->AddComponent<Slider>();
  // The slider refers to a sprite under a sibling object, so the clone can get this right only by
  // mapping the reference to its own copy of that sprite.
  slider->foreground = sprite;
  log.clear();

  // This parent is active, so the clone's sleep below comes from its own copied inactive flag.
  GameObject* parent = scene.CreateObject("Board");
  GameObject* clone = scene.Instantiate(templ, parent);

  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Piece(Clone)");
  EXPECT_EQ(clone->parent(), parent);
  EXPECT_EQ(clone->localPosition(), Vec3(10, 20, -2));
  EXPECT_EQ(clone->depth(), 7);
  EXPECT_FALSE(clone->activeSelf());
  GameObject* cloneFace = clone->FindChild("Face");
  ASSERT_NE(cloneFace, nullptr);
  auto* cloneSprite = cloneFace->GetComponent<Sprite>();
  ASSERT_NE(cloneSprite, nullptr);
  EXPECT_NE(cloneSprite, sprite);
  EXPECT_EQ(cloneSprite->spriteName, "Fruit3");
  EXPECT_EQ(cloneSprite->width, 80);
  auto* cloneRec = clone->GetComponent<Recorder>();
  ASSERT_NE(cloneRec, nullptr);
  EXPECT_NE(cloneRec, rec);
  EXPECT_EQ(cloneRec->value, 42);
  // Plain Ref fields are copied as they are; engine widgets remap theirs.
  EXPECT_EQ(cloneRec->other.get(), face);
  // The widget reference has to lead to the clone's sprite; if it still led to the template's,
  // changing the clone's slider would draw on the template.
  EXPECT_EQ(clone->FindChild("Bar")->GetComponent<Slider>()->foreground.get(), cloneSprite);
  // The clone is inactive like its template: it sleeps until activated.
  EXPECT_TRUE(log.empty());
  engine.Step();
  EXPECT_TRUE(log.empty());
  // Awake runs inside this call, with no Step needed; Start and Update follow in the next Step.
  clone->SetActive(true);
  EXPECT_EQ(log, std::vector<std::string>{"t:awake"});
  engine.Step();
  EXPECT_EQ(Count("t:start"), 1);
  EXPECT_EQ(Count("t:update"), 1);
  // Changing the clone leaves the template alone.
  cloneSprite->spriteName = "Fruit4";
  EXPECT_EQ(sprite->spriteName, "Fruit3");
}

TEST_F(SceneTest, AComponentThatCannotBeCopiedIsLeftOutOfTheCloneWithALogLine) {
  class Owning : public Behaviour {
   public:
    // A unique_ptr member deletes the implicit copy constructor, which is what makes this
    // component impossible to copy.
    std::unique_ptr<int> data = std::make_unique<int>(1);
  };
  GameObject* templ = scene.CreateObject("Window");
  templ->AddComponent<Owning>();
  templ->AddComponent<Sprite>();
  testing_support::LogCapture logs;
  GameObject* clone = scene.Instantiate(templ);
  // One component that cannot be copied must not stop the clone: the sprite beside it still
  // arrives.
  EXPECT_EQ(clone->GetComponent<Owning>(), nullptr);
  EXPECT_NE(clone->GetComponent<Sprite>(), nullptr);
  EXPECT_TRUE(logs.Contains("cannot be copied"));
  EXPECT_TRUE(logs.Contains("on Window"));
}

TEST_F(SceneTest, CloneOfCloneAndOfDestroyedTemplate) {
  GameObject* templ = scene.CreateObject("Star");
  GameObject* a = scene.Instantiate(templ);
  GameObject* b = scene.Instantiate(a);
  // The suffix is added to the source's current name, so it piles up when a clone is cloned.
  EXPECT_EQ(b->name(), "Star(Clone)(Clone)");
  scene.DestroyImmediate(templ);
  // The raw pointer is used after destruction. No Step may come between the two calls, since Step
  // is what frees the memory.
  EXPECT_EQ(scene.Instantiate(templ), nullptr);
}

TEST_F(SceneTest, StartThenUpdateInCreationOrder) {
  class Spawner : public Behaviour {
   public:
    explicit Spawner(std::vector<std::string>* log) : log_(log) {}
    void Update() override {
      // The frame count is 0 during the first Step, so the second Step does not add another
      // recorder.
      if (Time::FrameCount() == 0) gameObject()->AddComponent<Recorder>(log_, "late");
    }
    std::vector<std::string>* log_;
  };
  scene.CreateObject("a")->AddComponent<Recorder>(&log, "a");
  GameObject* b = scene.CreateObject("b");
  b->AddComponent<Recorder>(&log, "b1");
  b->AddComponent<Spawner>(&log);
  scene.CreateObject("c", b)->AddComponent<Recorder>(&log, "c");
  // Drops the awake entries that adding components to active objects has just logged, leaving only
  // what the two steps write.
  log.clear();

  engine.Step();
  engine.Step();

  // Starts run as a phase before the updates. The order follows the creation of the components,
  // not the tree: "late" sits on b, yet in frame 1 it updates after c because it was added later.
  std::vector<std::string> expected = {"a:start", "b1:start", "c:start", "a:update", "b1:update",
                                       "late:awake",  // added by b's Spawner during its Update
                                       "c:update",
                                       // frame 1: the late one starts in the next start phase
                                       "late:start", "a:update", "b1:update", "c:update",
                                       "late:update"};
  EXPECT_EQ(log, expected);
}

TEST_F(SceneTest, DisabledAndInactiveBehavioursWait) {
  GameObject* root = scene.CreateObject("root");
  root->SetActive(false);
  GameObject* o = scene.CreateObject("o", root);
  auto* r = o->AddComponent<Recorder>(&log, "r");
  engine.Step();
  EXPECT_TRUE(log.empty());  // not even awake under an inactive parent
  // Activating the ancestor wakes the behaviour below it during the call.
  root->SetActive(true);
  EXPECT_EQ(log, std::vector<std::string>{"r:awake"});
  // The behaviour is awake but has not started, so this shows that disabling holds back Start as
  // well as Update.
  r->SetEnabled(false);
  engine.Step();
  EXPECT_EQ(Count("r:start"), 0);
  // After enabling, a single Step must give both the postponed Start and the first Update.
  r->SetEnabled(true);
  engine.Step();
  EXPECT_EQ(Count("r:start"), 1);
  EXPECT_EQ(Count("r:update"), 1);
  EXPECT_TRUE(o->activeInHierarchy());

  // Moved under an active parent from an inactive one: awake at once.
  GameObject* parked = scene.CreateObject("parked");
  parked->SetActive(false);
  GameObject* item = scene.CreateObject("item", parked);
  item->AddComponent<Recorder>(&log, "i");
  item->SetParent(root);
  EXPECT_EQ(Count("i:awake"), 1);

  // A behaviour that never woke gets no OnDestroy.
  GameObject* sleeper = scene.CreateObject("sleeper", parked);
  sleeper->AddComponent<Recorder>(&log, "s");
  // The item was moved to root above, so sleeper is the only child that goes down with parked.
  scene.DestroyImmediate(parked);
  EXPECT_EQ(Count("s:awake"), 0);
  EXPECT_EQ(Count("s:destroy"), 0);
}

TEST_F(SceneTest, EnableAndDisableFollowTheActiveAndEnabledState) {
  class Toggles : public Recorder {
   public:
    using Recorder::Recorder;
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
  };
  GameObject* parent = scene.CreateObject("parent");
  GameObject* o = scene.CreateObject("o", parent);
  auto* t = o->AddComponent<Toggles>(&log, "t");
  // The first enable comes right after awake, both while the component is being added.
  EXPECT_EQ(log, (std::vector<std::string>{"t:awake", "t:enable"}));
  log.clear();
  parent->SetActive(false);
  o->SetActive(false);  // already inactive in the hierarchy: nothing more
  parent->SetActive(true);
  o->SetActive(true);
  t->SetEnabled(false);
  t->SetEnabled(false);
  o->SetActive(false);
  o->SetActive(true);  // still disabled: nothing
  t->SetEnabled(true);
  // Parent off gives disable. Turning o off and the parent back on gives nothing, since o is then
  // off itself; o on gives enable. The first SetEnabled(false) gives disable, the repeat and the o
  // toggles nothing, and SetEnabled(true) gives enable.
  EXPECT_EQ(log, (std::vector<std::string>{"t:disable", "t:enable", "t:disable", "t:enable"}));
  log.clear();
  scene.DestroyImmediate(parent);
  // A behaviour that is enabled when destroyed is disabled first, then told of its destruction.
  EXPECT_EQ(log, (std::vector<std::string>{"t:disable", "t:destroy"}));
}

TEST_F(SceneTest, FindByNameAndPath) {
  GameObject* ui = scene.CreateObject("UI2DRoot");
  GameObject* cam = scene.CreateObject("Camera", ui);
  GameObject* game = scene.CreateObject("GameEngine");
  GameObject* anchor = scene.CreateObject("Anchor", game);
  GameObject* deep = scene.CreateObject("Label", anchor);
  game->SetActive(false);

  // A bare name is looked up at any depth, while a name with slashes is followed from a root, with
  // or without a leading slash.
  EXPECT_EQ(scene.Find("UI2DRoot"), ui);
  EXPECT_EQ(scene.Find("Camera"), cam);
  EXPECT_EQ(scene.Find("Anchor"), anchor);  // inactive objects are found too
  EXPECT_EQ(scene.Find("GameEngine/Anchor/Label"), deep);
  EXPECT_EQ(scene.Find("/GameEngine/Anchor"), anchor);
  // Both names exist, but Anchor lies under GameEngine, so the path must fail instead of falling
  // back to the last name.
  EXPECT_EQ(scene.Find("UI2DRoot/Anchor"), nullptr);
  EXPECT_EQ(scene.Find("Missing"), nullptr);
  EXPECT_EQ(game->FindChild("Anchor"), anchor);
  EXPECT_EQ(game->FindChild("Label"), nullptr);  // not a direct child
  EXPECT_EQ(game->FindChild("Anchor/Label"), deep);
  EXPECT_EQ(game->FindDescendant("Label"), deep);
}

TEST_F(SceneTest, ComponentQueries) {
  GameObject* root = scene.CreateObject("root");
  GameObject* mid = scene.CreateObject("mid", root);
  GameObject* leaf = scene.CreateObject("leaf", mid);
  GameObject* off = scene.CreateObject("off", root);
  auto* rootRec = root->AddComponent<Recorder>(&log, "root");
  auto* s1 = mid->AddComponent<Sprite>();
  auto* s2 = leaf->AddComponent<Sprite>();
  auto* s3 = off->AddComponent<Sprite>();
  off->SetActive(false);

  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), rootRec);
  // The search upwards begins at the object itself, so leaf's own sprite wins over the one on mid.
  EXPECT_EQ(leaf->GetComponentInParent<Sprite>(), s2);
  EXPECT_EQ(leaf->GetComponent<Recorder>(), nullptr);
  // Inactive objects are skipped unless true is passed, and results come parent before child.
  EXPECT_EQ(root->GetComponentsInChildren<Sprite>(), (std::vector<Sprite*>{s1, s2}));
  EXPECT_EQ(root->GetComponentsInChildren<Sprite>(true), (std::vector<Sprite*>{s1, s2, s3}));
  // Asking for a base type finds a component of a derived type.
  EXPECT_EQ(root->GetComponentInChildren<Widget>(), s1);
  EXPECT_EQ(rootRec->GetComponent<Recorder>(), rootRec);
}

TEST_F(SceneTest, WorldTransformsFollowTheTree) {
  GameObject* root = scene.CreateObject("root");
  root->SetLocalPosition({100, 50, 1});
  root->SetLocalScale({2, 2, 2});
  root->SetLocalEulerAngles({0, 0, 90});
  GameObject* child = scene.CreateObject("child", root);
  child->SetLocalPosition({10, 0, -1});

  Vec3 w = child->WorldPosition();
  EXPECT_NEAR(w.x, 100, 1e-4);
  EXPECT_NEAR(w.y, 70, 1e-4);  // (10, 0) turned 90 degrees and doubled
  // Depth is scaled like the other axes: 1 + (-1 * 2) = -1.
  EXPECT_NEAR(w.z, -1, 1e-4);
  EXPECT_NEAR(child->WorldScale().x, 2, 1e-6);
  EXPECT_NEAR(child->WorldRotationZ(), 90, 1e-6);

  // The setter has to undo the parent's transform. The offset (-100, -50) turned back by 90
  // degrees is (-50, 100), and halved gives a local position of (-25, 50); z becomes (5 - 1) / 2 =
  // 2.
  child->SetWorldPosition({0, 0, 5});
  Vec3 back = child->WorldPosition();
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  EXPECT_NEAR(back.z, 5, 1e-4);

  GameObject* other = scene.CreateObject("other");
  other->SetLocalPosition({-30, 0, 0});
  // Passing true keeps the world position, so the local one is recomputed: 0 - (-30) = 30 in x.
  child->SetParent(other, true);
  back = child->WorldPosition();
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  EXPECT_NEAR(child->localPosition().x, 30, 1e-3);
  EXPECT_EQ(root->childCount(), 0);

  // A parent inside the object's own subtree is refused.
  GameObject* grandchild = scene.CreateObject("gc", child);
  // other is already the grandchild's ancestor, so accepting this would close a loop in the tree;
  // it has to stay a root.
  other->SetParent(grandchild);
  EXPECT_EQ(other->parent(), nullptr);
}

TEST_F(SceneTest, ApplicationPauseReachesActiveBehaviours) {
  scene.CreateObject("on")->AddComponent<Recorder>(&log, "on");
  GameObject* off = scene.CreateObject("off");
  off->AddComponent<Recorder>(&log, "off");
  // Turned off after it woke, so its silence below is due to being inactive, not to having slept
  // throughout.
  off->SetActive(false);
  engine.SetApplicationPause(true);
  engine.SetApplicationPause(false);
  EXPECT_EQ(Count("on:pause"), 1);
  EXPECT_EQ(Count("on:resume"), 1);
  EXPECT_EQ(Count("off:pause"), 0);
  EXPECT_FALSE(engine.applicationPaused());
}

TEST(EngineTest, InstallsAndClearsItsServices) {
  FakeClock clock;
  {
    Engine::Options options;
    options.seed = 7;
    // The engine is handed a pointer, so the clock is declared outside the block and outlives it.
    options.clock = &clock;
    Engine engine(options);
    EXPECT_EQ(Engine::Current(), &engine);
    EXPECT_EQ(&Random::Current(), &engine.random());
    EXPECT_EQ(Random::Current().SeedValue(), 7u);
    EXPECT_EQ(SettingsStore::Current(), &engine.settings());
    EXPECT_EQ(HttpClient::Current(), &engine.http());
    EXPECT_EQ(&WallClock::Current(), &clock);
    engine.Step();
    engine.Step();
    EXPECT_EQ(Time::FrameCount(), 2);
    // Step takes no time argument: two steps advance the scene clock by exactly two sixtieths of a
    // second.
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 2.0 / 60.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
  }
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_EQ(SettingsStore::Current(), nullptr);
  EXPECT_EQ(HttpClient::Current(), nullptr);
  // Current() returns a reference and cannot be null, so the check is that some clock other than
  // the fake has taken over.
  EXPECT_NE(&WallClock::Current(), &clock);
  EXPECT_EQ(Time::FrameCount(), 0);
}

TEST(EngineTest, SettingsLiveInTheDataFolderWhenGivenOne) {
  testing_support::TempDir dir;
  {
    Engine::Options options;
    options.dataDir = dir.path();
    Engine engine(options);
    engine.settings().SetInt("HighestStageRecord", 12);
    // The value is saved and the first engine destroyed before a second one opens the same folder,
    // so what it reads must come from the disk.
    EXPECT_TRUE(engine.settings().Save());
  }
  Engine::Options options;
  options.dataDir = dir.path();
  Engine again(options);
  EXPECT_EQ(again.settings().GetInt("HighestStageRecord"), 12);
  Engine inMemory;  // no folder: nothing read, nothing written
  EXPECT_FALSE(inMemory.settings().HasKey("HighestStageRecord"));
}

TEST(EngineTest, SceneTeardownRunsOnDestroy) {
  // Declared outside the block because the engine's destructor still writes the last entry.
  std::vector<std::string> log;
  {
    Engine engine;
    engine.scene().CreateObject("a")->AddComponent<Recorder>(&log, "a");
    engine.Step();
  }
  EXPECT_EQ(log.back(), "a:destroy");
}

}  // namespace
}  // namespace platform

// What the scene says about the frames a window may leave out, and that
// leaving them out changes nothing a stepped run would have done.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/motion/Routine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"

namespace platform {
namespace {

// No Update of its own.
class Plain : public Behaviour {};

// An Update that says when it next does anything.
class Due : public Behaviour {
 public:
  explicit Due(double seconds) : seconds_(seconds) {}
  void Update() override { ++updates; }
  double NextUpdateIn() const override { return seconds_; }
  int updates = 0;

 private:
  double seconds_;
};

// An Update that says nothing: it runs every frame.
class Busy : public Behaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

// Asks for every frame while awake, and sleeps once it has run.
class Sleeper : public Behaviour {
 public:
  void Update() override {
    ++updates;
    Sleep();
  }
  int updates = 0;
};

Routine WaitThen(std::function<void()> done, std::function<Routine()> wait) {
  co_await wait();
  done();
}

Routine Frames(int n) { co_await WaitFrames(n); }
Routine Seconds(float s) { co_await WaitSeconds(s); }
Routine Until() {
  co_await WaitUntil([] { return false; });
}
Routine Follow(int* resumed) {
  for (;;) {
    co_await WaitNextRunFrame();
    ++*resumed;
  }
}

class QuietFramesTest : public ::testing::Test {
 protected:
  // Steps until the new behaviours have started and the scene has learnt
  // which have no Update of their own.
  void Settle() {
    for (int i = 0; i < 2; ++i) engine_.Step();
  }
  Engine engine_;
  Scene& scene_ = engine_.scene();
};

TEST_F(QuietFramesTest, WhatKeepsTheSceneBusyAndForHowLong) {
  struct Case {
    const char* what;
    std::function<void(Scene&, GameObject*)> make;
    std::int64_t quiet;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Scene&, GameObject*) {}, Scene::kQuietForever},
      {"a sprite and a button",
       [](Scene&, GameObject* o) {
         o->AddComponent<Sprite>();
         o->AddComponent<Button>();
       },
       Scene::kQuietForever},
      {"a behaviour without an Update", [](Scene&, GameObject* o) { o->AddComponent<Plain>(); },
       Scene::kQuietForever},
      {"an Update that says nothing", [](Scene&, GameObject* o) { o->AddComponent<Busy>(); }, 0},
      {"an Update at rest", [](Scene&, GameObject* o) { o->AddComponent<Due>(Behaviour::kAtRest); },
       Scene::kQuietForever},
      {"an Update due in half a second", [](Scene&, GameObject* o) { o->AddComponent<Due>(0.5); },
       30},
      {"an Update due within the frame", [](Scene&, GameObject* o) { o->AddComponent<Due>(0.01); },
       0},
      {"an Update on an inactive object",
       [](Scene&, GameObject* o) {
         o->AddComponent<Busy>();
         o->SetActive(false);
       },
       Scene::kQuietForever},
      {"a disabled Update",
       [](Scene&, GameObject* o) { o->AddComponent<Busy>()->SetEnabled(false); },
       Scene::kQuietForever},
      {"a running tween",
       [](Scene&, GameObject* o) {
         Tween::MoveTo(o, {100, 0, 0}, 5.0f);
       },
       0},
      // Begun before frame 0, looked at after frame 1.
      {"a routine waiting 10 frames",
       [](Scene&, GameObject* o) { o->AddComponent<Plain>()->StartCoroutine(Frames(10)); }, 8},
      {"a routine waiting 2 seconds",
       [](Scene&, GameObject* o) { o->AddComponent<Plain>()->StartCoroutine(Seconds(2.0f)); }, 118},
      {"a routine waiting on a condition",
       [](Scene&, GameObject* o) { o->AddComponent<Plain>()->StartCoroutine(Until()); }, 0},
      {"a routine that follows the frames that run",
       [](Scene&, GameObject* o) {
         static int resumed = 0;
         o->AddComponent<Plain>()->StartCoroutine(Follow(&resumed));
       },
       Scene::kQuietForever},
      {"a nested routine's wait",
       [](Scene&, GameObject* o) {
         o->AddComponent<Plain>()->StartCoroutine(WaitThen([] {}, [] { return Frames(7); }));
       },
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    GameObject* o = engine.scene().CreateObject("o");
    c.make(engine.scene(), o);
    // Two frames: the scene learns what it needs, and waits count down.
    engine.Step();
    engine.Step();
    EXPECT_EQ(engine.QuietFrames(), c.quiet);
  }
}

TEST_F(QuietFramesTest, ASleeperKeepsNoFramesUntilWokenAndThenRunsInTheNext) {
  GameObject* o = scene_.CreateObject("o");
  auto* sleeper = o->AddComponent<Sleeper>();
  Settle();
  ASSERT_TRUE(sleeper->asleep());
  EXPECT_EQ(engine_.QuietFrames(), Scene::kQuietForever);
  bool onlyDrawing = true;
  std::vector<const GameObject*> objects;
  EXPECT_EQ(scene_.QuietFrames(0, &onlyDrawing, &objects), Scene::kQuietForever);
  sleeper->WakeUp();
  EXPECT_EQ(engine_.QuietFrames(), 0);
  const int before = sleeper->updates;
  engine_.Step();
  EXPECT_EQ(sleeper->updates, before + 1);
  EXPECT_EQ(engine_.QuietFrames(), Scene::kQuietForever);
}

TEST_F(QuietFramesTest, NewBehavioursDestroysAndInputKeepItBusyUntilTheyAreDone) {
  GameObject* o = scene_.CreateObject("o");
  o->AddComponent<Plain>();
  EXPECT_EQ(engine_.QuietFrames(), 0) << "a behaviour waiting to start";
  Settle();
  EXPECT_EQ(engine_.QuietFrames(), Scene::kQuietForever);

  Destroy(o);
  EXPECT_EQ(engine_.QuietFrames(), 0) << "a destroy waiting for the frame's end";
  engine_.Step();
  EXPECT_EQ(engine_.QuietFrames(), Scene::kQuietForever);

  engine_.input().QueueKey(Key::Escape, true);
  EXPECT_EQ(engine_.QuietFrames(), 0) << "queued input";
  engine_.Step();
  EXPECT_EQ(engine_.QuietFrames(), 0) << "a key held";
  engine_.input().QueueKey(Key::Escape, false);
  engine_.Step();
  EXPECT_EQ(engine_.QuietFrames(), 0) << "the release is seen this frame";
  engine_.Step();
  EXPECT_EQ(engine_.QuietFrames(), Scene::kQuietForever);

  engine_.input().QueuePointerDown({10, 10});
  engine_.Step();
  EXPECT_EQ(engine_.QuietFrames(), 0) << "the pointer held down";
  engine_.input().QueuePointerUp({10, 10});
  engine_.Step();
  engine_.Step();
  EXPECT_EQ(engine_.QuietFrames(), Scene::kQuietForever);
}

TEST_F(QuietFramesTest, AnUpdateOfItsOwnIsCalledAndOneWithoutIsCalledNoMore) {
  GameObject* o = scene_.CreateObject("o");
  auto* plain = o->AddComponent<Plain>();
  auto* busy = o->AddComponent<Busy>();
  for (int i = 0; i < 5; ++i) engine_.Step();
  EXPECT_TRUE(plain->updatesNothing());
  EXPECT_FALSE(busy->updatesNothing());
  EXPECT_EQ(busy->updates, 5);
}

// The same routines and tweens, once stepped frame by frame and once with
// every quiet frame left out: they end in the same frames.
TEST_F(QuietFramesTest, LeavingQuietFramesOutEndsWaitsInTheSameFrames) {
  struct Run {
    std::vector<std::int64_t> ends;
    std::int64_t run = 0;
  };
  auto play = [](bool leaveOut) {
    Engine engine;
    Run out;
    GameObject* o = engine.scene().CreateObject("o");
    auto* b = o->AddComponent<Plain>();
    auto mark = [&out, &engine] { out.ends.push_back(engine.frameCount()); };
    b->StartCoroutine(WaitThen(mark, [] { return Frames(40); }));
    b->StartCoroutine(WaitThen(mark, [] { return Seconds(1.5f); }));
    b->StartCoroutine(WaitThen(
        [mark, o] {
          mark();
          Tween::MoveTo(o, {50, 0, 0}, 0.25f);
        },
        [] { return Seconds(2.0f); }));
    while (engine.frameCount() < 300) {
      const std::int64_t quiet = engine.QuietFrames();
      if (leaveOut && quiet > 0) {
        engine.SkipFrames(std::min<std::int64_t>(quiet, 300 - engine.frameCount()));
        continue;
      }
      engine.Step();
      ++out.run;
    }
    EXPECT_FLOAT_EQ(o->localPosition().x, 50.0f);
    return out;
  };
  const Run all = play(false);
  const Run some = play(true);
  EXPECT_EQ(some.ends, all.ends);
  ASSERT_EQ(all.ends.size(), 3u);
  EXPECT_EQ(all.run, 300);
  EXPECT_LT(some.run, 40) << "the waits and the tween's quarter second, nothing more";
}

TEST_F(QuietFramesTest, AFollowingRoutineResumesInEachFrameRunAndAsksForNone) {
  GameObject* o = scene_.CreateObject("o");
  int resumed = 0;
  o->AddComponent<Plain>()->StartCoroutine(Follow(&resumed));
  Settle();
  const int settled = resumed;
  EXPECT_GE(settled, 1);
  EXPECT_EQ(engine_.QuietFrames(), Scene::kQuietForever);
  engine_.SkipFrames(50);
  EXPECT_EQ(resumed, settled);
  engine_.Step();
  EXPECT_EQ(resumed, settled + 1) << "the first frame run after the gap";
  // Beside a busy behaviour it runs with every frame.
  o->AddComponent<Busy>();
  for (int i = 0; i < 5; ++i) engine_.Step();
  EXPECT_EQ(resumed, settled + 6);
  EXPECT_EQ(engine_.QuietFrames(), 0);
}

TEST_F(QuietFramesTest, TheSightTestIsAskedOnlyWhenInstalled) {
  GameObject* o = scene_.CreateObject("o");
  EXPECT_TRUE(scene_.Seen(o)) << "without a test everything counts as seen";
  const GameObject* asked = nullptr;
  scene_.SetSightTest([&asked](const GameObject* g) {
    asked = g;
    return false;
  });
  EXPECT_FALSE(scene_.Seen(o));
  EXPECT_EQ(asked, o);
  EXPECT_FALSE(scene_.Seen(nullptr));
}

TEST(WallClockSeconds, TheNextWholeSecondIsWhatIsLeftOfThisOne) {
  FakeClock clock;
  EXPECT_DOUBLE_EQ(clock.SecondsToNextWholeSecond(), 1.0);
  clock.Advance(std::chrono::milliseconds(250));
  EXPECT_NEAR(clock.SecondsToNextWholeSecond(), 0.75, 1e-9);
  clock.Advance(std::chrono::milliseconds(749));
  EXPECT_NEAR(clock.SecondsToNextWholeSecond(), 0.001, 1e-9);
}

}  // namespace
}  // namespace platform

/*
 * Pins down in which frame a coroutine resumes after each kind of wait, and when its frame is
 * freed. The routines write Time::FrameCount() into a vector owned by the test, which steps the
 * engine a known number of times and compares the list. Frames count from 0, so the n-th step of a
 * new engine runs frame n - 1. Lifetime tests put a FrameGuard inside the coroutine and watch its
 * counter drop when the owner is destroyed, its routines are stopped or the engine goes away.
 */
#include "platform/motion/Routine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Http.h"
#include "support/LocalHttpServer.h"

namespace platform {
namespace {

// Counts live coroutine frames through a local that lives in each frame.
struct FrameGuard {
  // Runs when the coroutine body reaches the guard, not when the coroutine is created, so a
  // routine that was never started is not counted.
  explicit FrameGuard(int* live) : live_(live) { ++*live_; }
  ~FrameGuard() { --*live_; }
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;
  // Points at a counter outside the coroutine, so the count can still be read after the frame is
  // gone. Copying is deleted because a copy would decrement without having incremented.
  int* live_;
};

// Adds nothing to Behaviour; the tests need it only as an owner for StartCoroutine.
class Host : public Behaviour {};

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  // Members initialise in declaration order: the scene reference needs the engine, and host needs
  // the scene.
  Scene& scene = engine.scene();
  Host* host = scene.CreateObject("host")->AddComponent<Host>();
  std::vector<std::int64_t> resumedIn;
  int live = 0;

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
};

// Coroutine parameters live in the coroutine frame, but out is a raw pointer, so the vector must
// still exist whenever the routine resumes. The first mark is the starting frame, the second the
// frame it resumed in.
Routine WaitSecondsThenMark(std::vector<std::int64_t>* out, float seconds) {
  out->push_back(Time::FrameCount());
  co_await WaitSeconds{seconds};
  out->push_back(Time::FrameCount());
}

// At 60 steps a second, 1.5 s is 90 frames, so a wait begun in frame 0 ends in frame 90, which is
// the 91st step.
TEST_F(RoutineTest, WaitOfOneAndAHalfSecondsResumesOnFrame90) {
  // Started before the first step: frame 0.
  host->StartCoroutine(WaitSecondsThenMark(&resumedIn, 1.5f));
  ASSERT_EQ(resumedIn.size(), 1u);  // ran up to its first wait at once
  Steps(90);
  ASSERT_EQ(resumedIn.size(), 1u);  // frames 0 to 89
  engine.Step();                    // frame 90
  ASSERT_EQ(resumedIn.size(), 2u);
  EXPECT_EQ(resumedIn[0], 0);
  EXPECT_EQ(resumedIn[1], 90);
  EXPECT_EQ(scene.runningRoutineCount(), 0);
}

TEST_F(RoutineTest, StartedFromStartOfFrameZeroAlsoResumesOnFrame90) {
  class Starter : public Behaviour {
   public:
    std::vector<std::int64_t>* out = nullptr;
    void Start() override { StartCoroutine(WaitSecondsThenMark(out, 1.5f)); }
  };
  // The pointer is set after AddComponent but before the first step, which is early enough because
  // Start runs inside the step.
  scene.CreateObject("s")->AddComponent<Starter>()->out = &resumedIn;
  Steps(91);
  ASSERT_EQ(resumedIn.size(), 2u);
  EXPECT_EQ(resumedIn[0], 0);
  EXPECT_EQ(resumedIn[1], 90);
}

Routine Frames(std::vector<std::int64_t>* out, int n) {
  co_await WaitFrames{n};
  out->push_back(Time::FrameCount());
}

TEST_F(RoutineTest, WaitFramesAndShortWaits) {
  struct Case {
    int frames;
    // Counts of 0 and -5 behave like 1: a wait that is already over still gives up the current
    // frame.
    std::int64_t expected;
  } cases[] = {{1, 1}, {3, 3}, {0, 1}, {-5, 1}};
  for (const Case& c : cases) {
    // A new engine for each case starts the count at frame 0 again, so expected can be an absolute
    // frame number.
    Engine fresh;
    std::vector<std::int64_t> out;
    auto* h = fresh.scene().CreateObject("h")->AddComponent<Host>();
    h->StartCoroutine(Frames(&out, c.frames));
    for (int i = 0; i < 10; ++i) fresh.Step();
    ASSERT_EQ(out.size(), 1u) << c.frames;
    EXPECT_EQ(out[0], c.expected) << c.frames;
  }
  // Zero seconds still waits for the next frame.
  host->StartCoroutine(WaitSecondsThenMark(&resumedIn, 0.0f));
  Steps(2);
  EXPECT_EQ(resumedIn, (std::vector<std::int64_t>{0, 1}));
}

// Loops for ever, so its guard is released only when someone destroys the suspended frame. A live
// count back at 0 therefore proves that the frame was freed.
Routine Guarded(int* live, std::vector<std::int64_t>* out) {
  FrameGuard guard(live);
  for (;;) {
    co_await WaitFrames{1};
    out->push_back(Time::FrameCount());
  }
}

TEST_F(RoutineTest, RoutinesOfADestroyedOwnerNeverResumeAndAreFreed) {
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  std::vector<std::int64_t> outA, outB;
  a->AddComponent<Host>()->StartCoroutine(Guarded(&live, &outA));
  b->AddComponent<Host>()->StartCoroutine(Guarded(&live, &outB));
  EXPECT_EQ(live, 2);
  Steps(3);
  EXPECT_EQ(outA.size(), 2u);  // frames 1 and 2

  scene.DestroyImmediate(a);
  // Destroy takes effect later than DestroyImmediate: b gets its mark for frame 3, giving three in
  // all, while a stays at two.
  scene.Destroy(b);  // b still runs in this frame
  engine.Step();
  size_t aAfter = outA.size(), bAfter = outB.size();
  EXPECT_EQ(aAfter, 2u);
  EXPECT_EQ(bAfter, 3u);
  EXPECT_EQ(live, 0);  // both frames destroyed
  Steps(5);
  EXPECT_EQ(outA.size(), aAfter);
  EXPECT_EQ(outB.size(), bAfter);
}

TEST_F(RoutineTest, StopAllCoroutinesDropsOnlyThatOwnersRoutines) {
  auto* other = scene.CreateObject("other")->AddComponent<Host>();
  std::vector<std::int64_t> mine, theirs;
  host->StartCoroutine(Guarded(&live, &mine));
  other->StartCoroutine(Guarded(&live, &theirs));
  Steps(2);
  // After frames 0 and 1 each list holds one mark. The next three steps add 2, 3 and 4 to theirs
  // alone.
  host->StopAllCoroutines();
  Steps(3);
  EXPECT_EQ(mine.size(), 1u);
  EXPECT_EQ(theirs.size(), 4u);
  EXPECT_EQ(live, 1);
}

// Destroys its own object from inside its running coroutine. The frame being executed has to last
// until the next co_await, and must then be freed without resuming.
class SelfDestroying : public Behaviour {
 public:
  // Points at the fixture's counter, which can be read once this behaviour is gone.
  int* live = nullptr;
  bool after = false;
  void Start() override { StartCoroutine(Run()); }
  Routine Run() {
    FrameGuard guard(live);
    co_await WaitFrames{2};
    DestroyImmediate(gameObject());
    co_await WaitFrames{1};
    after = true;
  }
};

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
  auto* s = scene.CreateObject("self")->AddComponent<SelfDestroying>();
  s->live = &live;
  Ref<SelfDestroying> ref(s);
  Steps(5);
  EXPECT_FALSE(ref);
  EXPECT_EQ(live, 0);
}

// Adds 100 to its mark so that the shared list shows which routine wrote each entry.
Routine Inner(std::vector<std::int64_t>* out) {
  co_await WaitFrames{2};
  out->push_back(100 + Time::FrameCount());
}

Routine Outer(std::vector<std::int64_t>* out) {
  co_await Inner(out);
  out->push_back(Time::FrameCount());
  co_await WaitUntil{[out] { return Time::FrameCount() >= 5; }};
  out->push_back(Time::FrameCount());
}

TEST_F(RoutineTest, NestedRoutinesAndWaitUntil) {
  host->StartCoroutine(Outer(&resumedIn));
  Steps(8);
  // Inner waits from frame 0 to frame 2 and writes 102; Outer carries on in that same frame and
  // writes 2, then its condition first holds in frame 5.
  EXPECT_EQ(resumedIn, (std::vector<std::int64_t>{102, 2, 5}));
}

// The object is destroyed by the inner routine while Outer is suspended on it. Inner then finishes
// normally, which would usually resume Outer; here it must not.
class KilledByInner : public Behaviour {
 public:
  // Points at a local of the test, so the result outlives the destroyed behaviour.
  bool* resumed = nullptr;
  Routine Inner() {
    co_await WaitFrames{1};
    DestroyImmediate(gameObject());
  }
  Routine Outer() {
    co_await Inner();
    *resumed = true;
  }
};

TEST_F(RoutineTest, AnOwnerDestroyedByANestedRoutineStopsTheCaller) {
  bool resumed = false;
  auto* k = scene.CreateObject("k")->AddComponent<KilledByInner>();
  k->resumed = &resumed;
  k->StartCoroutine(k->Outer());
  Steps(3);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(scene.runningRoutineCount(), 0);
}

TEST_F(RoutineTest, AThrowingRoutineEndsWithoutStoppingTheFrame) {
  // Captures nothing, so the coroutine does not depend on the closure object once it is suspended.
  auto thrower = []() -> Routine {
    co_await WaitFrames{1};
    throw std::runtime_error("boom");
  };
  host->StartCoroutine(thrower());
  // The throw happens in frame 1. If it escaped from Step, the test would fail here.
  Steps(3);
  EXPECT_EQ(scene.runningRoutineCount(), 0);
}

// Takes the shared_ptr by value, so the coroutine frame keeps its own share of the request during
// the wait.
Routine AwaitRequest(std::shared_ptr<HttpRequest> req, std::vector<std::int64_t>* out) {
  co_await WaitForRequest{req};
  out->push_back(Time::FrameCount());
}

TEST_F(RoutineTest, WaitForRequestResumesInTheFrameAfterDelivery) {
  testing_support::LocalHttpServer server;
  server.Routes().Get("/ping", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("pong", "text/plain");
  });
  ASSERT_TRUE(server.Start());
  std::int64_t deliveredIn = -1;
  auto req = engine.http().Get(server.BaseUrl() + "/ping",
                               [&](const HttpResult&) { deliveredIn = scene.frameCount(); });
  host->StartCoroutine(AwaitRequest(req, &resumedIn));
  // Steps run faster than a real network reply, so the loop sleeps 1 ms a step until delivery and
  // gives up after 5000 steps.
  for (int i = 0; i < 5000 && resumedIn.empty(); ++i) {
    engine.Step();
    if (deliveredIn < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(resumedIn.size(), 1u);
  EXPECT_TRUE(req->IsDone());
  EXPECT_EQ(req->Result().body, "pong");
  EXPECT_EQ(resumedIn[0], deliveredIn + 1);

  // No request at all: just the next frame.
  resumedIn.clear();
  std::int64_t now = scene.frameCount();
  host->StartCoroutine(AwaitRequest(nullptr, &resumedIn));
  Steps(2);
  EXPECT_EQ(resumedIn, (std::vector<std::int64_t>{now + 1}));
}

// Covers two ways for a frame to be freed without finishing: dropping a Routine that nobody
// started, and destroying the engine that runs it.
TEST(RoutineLifetimeTest, UnstartedAndEngineOwnedRoutinesAreFreed) {
  int live = 0;
  std::vector<std::int64_t> out;
  { Routine r = Guarded(&live, &out); }  // never started: the frame starts suspended
  EXPECT_EQ(live, 0);
  {
    Engine engine;
    auto* h = engine.scene().CreateObject("h")->AddComponent<Host>();
    h->StartCoroutine(Guarded(&live, &out));
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
}

Routine AfterTweensThrice(std::vector<std::int64_t>* out) {
  for (int i = 0; i < 3; ++i) {
    co_await WaitAfterTweens();
    out->push_back(Time::FrameCount());
  }
}

// Starts the waits from frame 1's routine phase.
Routine StartsAfterTweens(Behaviour* host, std::vector<std::int64_t>* out) {
  // Frame 1's routine phase is thus already under way when the new waits begin, so their first
  // mark falls in frame 2.
  co_await WaitFrames{1};
  host->StartCoroutine(AfterTweensThrice(out));
}

// A wait for this frame's tweens is due in the frame it began in, unless it
// began in the routine phase, which ticks each routine once a frame.
TEST_F(RoutineTest, AfterTweensResumesInTheFrameItBeganInThenOncePerFrame) {
  class Starter : public Behaviour {
   public:
    std::vector<std::int64_t>* out = nullptr;
    void Start() override { StartCoroutine(AfterTweensThrice(out)); }
  };
  struct Case {
    const char* from;
    std::vector<std::int64_t> resumed;
  };
  for (const Case& c : {Case{"between steps", {0, 1, 2}}, Case{"a start", {0, 1, 2}},
                        Case{"the routine phase", {2, 3, 4}}}) {
    SCOPED_TRACE(c.from);
    Engine e;
    Host* h = e.scene().CreateObject("host")->AddComponent<Host>();
    std::vector<std::int64_t> out;
    // Copied to a std::string so that == compares the text and not the pointers.
    const std::string from = c.from;
    if (from == "between steps") h->StartCoroutine(AfterTweensThrice(&out));
    if (from == "a start") e.scene().CreateObject("s")->AddComponent<Starter>()->out = &out;
    if (from == "the routine phase") h->StartCoroutine(StartsAfterTweens(h, &out));
    // Frames 0 to 5 go past the last expected mark, 4, so a late or extra one would show.
    for (int i = 0; i < 6; ++i) e.Step();
    EXPECT_EQ(out, c.resumed);
  }
}

}  // namespace
}  // namespace platform

// The window backend on SDL's dummy video driver: real SDL events, no screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

using namespace platform;

namespace {

// Writes each callback into a shared list as one word, in the order of arrival, so a test can
// compare the whole sequence. The pointer is used without a check, so it has to be set before the
// engine runs its first frame.
class PauseLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
  void OnClick() override { log->push_back("click"); }
  void Update() override {
    if (Input::GetKeyDown(Key::Escape)) log->push_back("back");
    if (Input::GetKeyDown(Key::Return)) log->push_back("return");
  }
};

class SdlWindowTest : public ::testing::Test {
 protected:
  // SDL reads the driver name from the environment when video starts, so it is set before Open;
  // the last argument, 1, overrides a value already there. A failed ASSERT here makes gtest skip
  // the test body.
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlWindow::Options options;
    options.width = 320;  // half the design size
    options.height = 480;
    ASSERT_TRUE(window_.Open(options)) << window_.error();
    GameObject* o = engine_.scene().CreateObject("button");
    auto* sprite = o->AddComponent<Sprite>();
    sprite->spriteName = "button";
    sprite->width = sprite->height = 100;
    o->AddComponent<Button>();
    o->AddComponent<PauseLog>()->log = &log_;
  }

  // Takes the event by value to have something to point at; SDL copies it into its own queue.
  // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  static void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }
  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  // Press and release are both in the queue before a frame runs, so a scene sees the key only if a
  // press that has already ended still counts as down for one frame.
  static void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = key;
      e.key.keysym.mod = mod;
      Push(e);
    }
  }

  Engine engine_;
  SdlWindow window_;
  std::vector<std::string> log_;
};

TEST_F(SdlWindowTest, MouseInWindowPixelsReachesTheScene) {
  // The middle of the half-size window is world (0, 0).
  PushMouse(SDL_MOUSEBUTTONDOWN, 160, 240);
  PushMouse(SDL_MOUSEBUTTONUP, 160, 240);
  // This pixel is 150 and 230 away from the window's middle, which at half size is 300 and 460 in
  // world units. The button is 100 wide and high and so reaches only 50 from its centre.
  PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // off the button
  PushMouse(SDL_MOUSEBUTTONUP, 10, 10);
  window_.Run(engine_, 3);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "click"), 1);
}

TEST_F(SdlWindowTest, TheFirstFingerIsThePointerAndOthersAreIgnored) {
  // SDL gives finger positions as fractions of the window, not pixels: 0.5 is the middle and 0.05
  // is close to a corner.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  };
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 8, 0.05f, 0.05f);  // a second finger elsewhere
  // Finger 7 is still down here. Lifting finger 8 must neither end finger 7's press nor move it
  // off the button, or the click expected below would be lost.
  finger(SDL_FINGERUP, 8, 0.05f, 0.05f);
  finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 9, 0.05f, 0.05f);  // a later tap off the button
  finger(SDL_FINGERUP, 9, 0.05f, 0.05f);
  window_.Run(engine_, 3);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "click"), 1);
}

TEST_F(SdlWindowTest, FocusAndMinimisePauseAndClosingPausesLast) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  // Focus lost pauses; minimising adds no second pause; focus gained changes nothing while
  // minimised; restoring resumes. The last pause comes from Run itself as it returns.
  window_.Run(engine_, 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"pause", "resume", "pause"}))
      << "one pause while away, one resume on return, one pause when the loop ends";

  log_.clear();
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  // The scene was left paused by the run before, so this one opens with a resume. The 1000 is only
  // an upper limit: the frame count carries on from the first run, and staying under 100 shows
  // that the close event ended the loop early.
  window_.Run(engine_, 1000);
  EXPECT_EQ(log_, (std::vector<std::string>{"resume", "pause"}));
  EXPECT_LT(engine_.frameCount(), 100) << "closing stops the loop";
}

TEST_F(SdlWindowTest, EscapeIsTheBackKeyAndAltEnterTogglesFullscreen) {
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_RETURN, KMOD_LALT);
  window_.Run(engine_, 3);
  // No "return" appears, so Alt+Enter is used up by the window and does not reach the scene as a
  // key press.
  EXPECT_EQ(log_, (std::vector<std::string>{"back", "pause"}));
  EXPECT_TRUE(window_.fullscreen());
  PushKey(SDLK_F11);
  PushKey(SDLK_RETURN);
  window_.Run(engine_, 3);
  EXPECT_FALSE(window_.fullscreen());
  // The log was not cleared between the runs, so the one entry is the plain Return; the earlier
  // Alt+Enter added none.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "return"), 1);
}

TEST_F(SdlWindowTest, DrawsOnlyWhenThePictureChanges) {
  // Draws the opening picture first, so that the count taken next already includes it and the run
  // has nothing new to show.
  window_.Present(engine_);
  const auto first = window_.framesPresented();
  window_.Run(engine_, 20);
  EXPECT_EQ(window_.framesPresented(), first) << "a still scene is not redrawn";

  GameObject* button = engine_.scene().Find("button");
  // Over a pixel a frame: each picture differs from the last.
  Tween::MoveTo(button, {2000, 0, 0}, 10.0f).SetEase(Ease::Linear);
  // 2000 units in 10 seconds is about 3.3 units a frame at 60 frames a second, or about 1.7 pixels
  // in the half-size window.
  window_.Run(engine_, 20);
  EXPECT_GE(window_.framesPresented(), first + 15) << "a moving scene is";
}

TEST_F(SdlWindowTest, PresentsOnlyWhatComesOutDifferentInPixels) {
  GameObject* button = engine_.scene().Find("button");
  struct Case {
    const char* what;
    float alpha;     // faded to over the run
    bool presented;  // whether anything new reached the window
  };
  // On a scale of 0 to 255, an alpha of 0.9995 is 254.87, which rounds back to 255; 0.2 is 51 and
  // plainly differs.
  const Case cases[] = {
      {"a fade too small to move any pixel", 0.9995f, false},
      {"a fade that shows", 0.2f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_.Present(engine_);
    // Lets the alpha put back at the end of the previous case reach the window before the baseline
    // is read; otherwise that redraw would count for this case.
    window_.Run(engine_, 5);
    const auto before = window_.framesPresented();
    // A quarter of a second is 15 frames, so the fade finishes inside the 20 frames run next.
    Tween::AlphaTo(button, c.alpha, 0.25f).SetEase(Ease::Linear);
    window_.Run(engine_, 20);
    EXPECT_EQ(window_.framesPresented() > before, c.presented);
    button->GetComponent<Sprite>()->SetAlpha(1.0f);
  }
}

// ---- the loop leaves out the frames in which nothing would change ----

// A click starts a tween on its object, a key starts a routine that waits
// a quarter of a second.
class Starter : public Behaviour {
 public:
  // Frame numbers, with -1 for "not happened yet"; a test checks resumed before subtracting.
  std::int64_t begun = -1, resumed = -1;
  void OnClick() override { Tween::MoveTo(gameObject(), {200, 0, 0}, 0.25f).SetEase(Ease::Linear); }
  void Start() override {}
  void StartWait(Engine& engine) {
    begun = engine.frameCount();
    StartCoroutine(Wait(&engine));
  }

 private:
  Routine Wait(Engine* engine) {
    co_await WaitSeconds(0.25f);
    resumed = engine->frameCount();
  }
};

// A label showing the clock's whole seconds, as a countdown would.
class ClockLabel : public Behaviour {
 public:
  // Counts the first text as well as each later second, since the comparison in Update is with
  // whatever the label held before.
  int changes = 0;
  void Update() override {
    auto* label = GetComponent<Label>();
    const std::string now = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                               WallClock::Current().Now().time_since_epoch())
                                               .count());
    if (label->text != now) ++changes;
    label->text = now;
  }
  // Tells the loop how many seconds may pass before Update has work to do, here until the shown
  // number goes out of date.
  double NextUpdateIn() const override { return WallClock::Current().SecondsToNextWholeSecond(); }
};

// Pulses its sprite's alpha for as long as it can be seen (or, not
// pulsing, only counts the frames).
class Pulse : public Behaviour {
 public:
  int updates = 0;
  bool pulsing = true;
  void Update() override {
    ++updates;
    if (!pulsing) return;
    auto* sprite = GetComponent<Sprite>();
    // Alternates between 0.4 and 0.9, so each update leaves a picture different from the last.
    sprite->SetAlpha(sprite->alpha() > 0.5f ? 0.4f : 0.9f);
  }
  // Zero asks for the very next frame and kAtRest asks for none, so the updates stop once the
  // object can't be seen.
  double NextUpdateIn() const override {
    return gameObject()->scene().Seen(gameObject()) ? 0.0 : kAtRest;
  }
};

class SdlWindowSleepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(window_.Open({320, 480})) << window_.error();
    button_ = engine_.scene().CreateObject("button");
    auto* sprite = button_->AddComponent<Sprite>();
    sprite->spriteName = "button";
    sprite->width = sprite->height = 100;
    button_->AddComponent<Button>();
    starter_ = button_->AddComponent<Starter>();
    window_.Present(engine_);
  }
  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  Engine engine_;
  SdlWindow window_;
  GameObject* button_ = nullptr;
  Starter* starter_ = nullptr;
};

TEST_F(SdlWindowSleepTest, AStillSceneRunsNoFramesButCountsThem) {
  window_.Run(engine_, 60);
  // Frames left out still advance the engine's count. The bounds below meet exactly: at most 4 run
  // and at least 56 left out make 60.
  EXPECT_EQ(engine_.frameCount(), 60) << "game time keeps pace";
  EXPECT_LE(window_.framesRun(), 4) << "the start and the frames after it";
  EXPECT_GE(window_.framesLeftOut(), 56);
}

TEST_F(SdlWindowSleepTest, ATweenStartedByAClickRunsToItsEnd) {
  // Gets the start-up frames out of the way, so the difference taken later holds only what the
  // click caused.
  window_.Run(engine_, 10);
  const auto ranBefore = window_.framesRun();
  PushMouse(SDL_MOUSEBUTTONDOWN, 160, 240);
  PushMouse(SDL_MOUSEBUTTONUP, 160, 240);
  window_.Run(engine_, 40);
  EXPECT_FLOAT_EQ(button_->localPosition().x, 200.0f);
  EXPECT_GE(window_.framesRun() - ranBefore, 15) << "each of the tween's frames ran";
  EXPECT_LE(window_.framesRun() - ranBefore, 25) << "and not many more";
}

TEST_F(SdlWindowSleepTest, ARoutineWaitsAsLongInTheWindowAsHeadless) {
  window_.Run(engine_, 10);
  starter_->StartWait(engine_);
  window_.Run(engine_, 40);
  ASSERT_GE(starter_->resumed, 0);
  // 0.25 seconds at 60 frames a second is 15 frames, and frames slept through count towards the
  // wait like those that run.
  EXPECT_EQ(starter_->resumed - starter_->begun, 15);
  EXPECT_GE(window_.framesLeftOut(), 30);
}

TEST_F(SdlWindowSleepTest, AClockDrivenLabelChangesEverySecondAndSleepsBetween) {
  GameObject* o = engine_.scene().CreateObject("clock");
  o->AddComponent<Label>()->fontSize = 20;
  auto* clock = o->AddComponent<ClockLabel>();
  // Wherever in a second the run begins, two and a half seconds cross at least two whole-second
  // boundaries; with the first text that makes three changes.
  window_.Run(engine_, 150);  // two and a half seconds
  EXPECT_GE(clock->changes, 3) << "the first second and at least two more";
  EXPECT_LE(window_.framesRun(), 20) << "a few frames each second";
}

TEST_F(SdlWindowSleepTest, AnAnimationRunsWhileSeenAndSleepsOffThePicture) {
  GameObject* o = engine_.scene().CreateObject("pulse");
  auto* sprite = o->AddComponent<Sprite>();
  sprite->spriteName = "button";
  sprite->width = sprite->height = 50;
  auto* pulse = o->AddComponent<Pulse>();
  window_.Run(engine_, 30);
  EXPECT_GE(pulse->updates, 28) << "seen: every frame";

  o->SetLocalPosition({5000, 0, 0});
  window_.Run(engine_, 60);  // the sight test is asked again within half a second
  const int before = pulse->updates;
  window_.Run(engine_, 60);
  EXPECT_LE(pulse->updates - before, 2) << "off the picture it stops";
}

// Changes the scene once, in the frame a given number of frames after its
// start: the window's kept list then no longer holds.
class ChangeInFrame : public Behaviour {
 public:
  int inFrames = 0;
  std::function<void()> change;
  // inFrames is read here, once, so it must be set before the object's first frame.
  void Start() override { due_ = gameObject()->scene().frameCount() + inFrames; }
  void Update() override {
    if (change && gameObject()->scene().frameCount() >= due_) {
      change();
      // Emptying the function makes the change happen only once, and also tells NextUpdateIn that
      // nothing is left to wait for.
      change = nullptr;
    }
  }
  double NextUpdateIn() const override {
    if (!change) return kAtRest;
    const std::int64_t left = due_ - gameObject()->scene().frameCount();
    // With 20 frames to go this gives a third of a second, so the loop may sleep until the change
    // is due; once it is due the answer is 0.
    return left <= 0 ? 0.0 : static_cast<double>(left) / 60.0;
  }

 private:
  std::int64_t due_ = 0;
};

TEST_F(SdlWindowSleepTest, TheSightTestSeesWhatAFrameChangesWhileTheListIsKept) {
  // Sight answers are read from the list the window keeps while no frame
  // has run since it was made; a frame that hides the pulse must still
  // stop it.
  ProceduralArt::Register("sight_opaque", [](cairo_t* cr, int w, int h, std::string_view) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.6);
    cairo_fill(cr);
  });
  struct Case {
    const char* name;
    // Hides the pulse; gives what it added, to be taken away after.
    std::function<GameObject*(GameObject* pulse, Scene& scene)> hide;
  };
  // The camera case has to stay last: it does not move the camera back, so a pulse made after it
  // would be out of sight from the start.
  const std::vector<Case> cases = {
      {"it moves off the picture",
       [](GameObject* pulse, Scene&) -> GameObject* {
         pulse->SetLocalPosition({5000, 0, 0});
         return nullptr;
       }},
      {"an opaque sprite comes over it",
       [](GameObject*, Scene& scene) {
         GameObject* cover = scene.CreateObject("cover");
         cover->SetDepth(5);
         auto* s = cover->AddComponent<Sprite>();
         s->spriteName = "sight_opaque";
         s->width = s->height = 300;
         return cover;
       }},
      {"it is switched off",
       [](GameObject* pulse, Scene&) -> GameObject* {
         pulse->SetActive(false);
         return nullptr;
       }},
      {"the camera looks away: nothing drawn changes, the view does",
       [](GameObject*, Scene& scene) -> GameObject* {
         if (GameObject* eye = scene.Find("eye")) eye->SetLocalPosition({5000, 0, 0});
         return nullptr;
       }},
  };
  // The last case's camera, there from the start.
  GameObject* eye = engine_.scene().CreateObject("eye");
  eye->AddComponent<Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = engine_.scene().CreateObject(std::string("pulse ") + c.name);
    // Above the fixture's button, which is at the same place, and below the cover's depth of 5.
    o->SetDepth(1);
    auto* sprite = o->AddComponent<Sprite>();
    sprite->spriteName = "button";
    sprite->width = sprite->height = 50;
    auto* pulse = o->AddComponent<Pulse>();
    // Nothing drawn changes but what hides it: the kept list stays the one
    // the answers were worked out on.
    pulse->pulsing = false;
    auto* later = engine_.scene().CreateObject("later")->AddComponent<ChangeInFrame>();
    later->inFrames = 20;
    Scene* scene = &engine_.scene();
    GameObject* added = nullptr;
    // c and added are captured by reference, which holds because the change runs during the Run
    // call below, within the same pass of the loop.
    later->change = [&c, &added, o, scene] { added = c.hide(o, *scene); };
    // Hidden a third of a second in; the answers are asked again every
    // half second within the run (a new run asks afresh).
    window_.Run(engine_, 150);
    EXPECT_GE(pulse->updates, 18) << "seen: every frame";
    // The change comes at about frame 20 and the next sight check at most 30 frames later, so
    // about 50 updates are expected; 80 leaves room yet is far below the 150 frames run.
    EXPECT_LE(pulse->updates, 80) << "hidden, it stops within the run";
    const int before = pulse->updates;
    window_.Run(engine_, 60);
    EXPECT_LE(pulse->updates - before, 2) << "and stays stopped";
    Destroy(o);
    Destroy(later->gameObject());
    if (added != nullptr) Destroy(added);
    // Gives the scene two frames without this case's objects before the next case adds its own.
    window_.Run(engine_, 2);
  }
  // The registry is reached through static calls and outlives the fixture, so the test's drawing
  // is removed for the tests that follow.
  ProceduralArt::ClearRegistry();
}

TEST(SdlWindowSize, DefaultFitsTheUsableDisplayAtTheDesignAspect) {
  struct Case {
    int usableW, usableH, w, h;
  };
  // The shape is 2 to 3. A usable height of 720 gives a width of 480, and 600 gives 400; 1032
  // would allow more than 640 by 960 but the size stops there. For 300 by 300 the answer is 320 by
  // 480, larger than the display, so there is a lower limit too.
  const Case cases[] = {
      {1920, 1032, 640, 960}, {1366, 720, 480, 720}, {800, 600, 400, 600}, {300, 300, 320, 480}};
  for (const Case& c : cases) {
    const SDL_Point s = SdlWindow::DefaultSize(c.usableW, c.usableH);
    EXPECT_EQ(s.x, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(s.y, c.h) << c.usableW << "x" << c.usableH;
  }
}

}  // namespace

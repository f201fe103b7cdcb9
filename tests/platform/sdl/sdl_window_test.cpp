// The window backend on SDL's dummy video driver: real SDL events, no screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"

using namespace platform;

namespace {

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
  PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // off the button
  PushMouse(SDL_MOUSEBUTTONUP, 10, 10);
  window_.Run(engine_, 3);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "click"), 1);
}

TEST_F(SdlWindowTest, TheFirstFingerIsThePointerAndOthersAreIgnored) {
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
  window_.Run(engine_, 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"pause", "resume", "pause"}))
      << "one pause while away, one resume on return, one pause when the loop ends";

  log_.clear();
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  window_.Run(engine_, 1000);
  EXPECT_EQ(log_, (std::vector<std::string>{"resume", "pause"}));
  EXPECT_LT(engine_.frameCount(), 100) << "closing stops the loop";
}

TEST_F(SdlWindowTest, EscapeIsTheBackKeyAndAltEnterTogglesFullscreen) {
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_RETURN, KMOD_LALT);
  window_.Run(engine_, 3);
  EXPECT_EQ(log_, (std::vector<std::string>{"back", "pause"}));
  EXPECT_TRUE(window_.fullscreen());
  PushKey(SDLK_F11);
  PushKey(SDLK_RETURN);
  window_.Run(engine_, 3);
  EXPECT_FALSE(window_.fullscreen());
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "return"), 1);
}

TEST_F(SdlWindowTest, DrawsOnlyWhenThePictureChanges) {
  window_.Present(engine_);
  const auto first = window_.framesPresented();
  window_.Run(engine_, 20);
  EXPECT_EQ(window_.framesPresented(), first) << "a still scene is not redrawn";

  GameObject* button = engine_.scene().Find("button");
  Tween::MoveTo(button, {100, 0, 0}, 10.0f).SetEase(Ease::Linear);
  window_.Run(engine_, 20);
  EXPECT_GE(window_.framesPresented(), first + 15) << "a moving scene is";
}

TEST(SdlWindowSize, DefaultFitsTheUsableDisplayAtTheDesignAspect) {
  struct Case {
    int usableW, usableH, w, h;
  };
  const Case cases[] = {
      {1920, 1032, 640, 960}, {1366, 720, 480, 720}, {800, 600, 400, 600}, {300, 300, 320, 480}};
  for (const Case& c : cases) {
    const SDL_Point s = SdlWindow::DefaultSize(c.usableW, c.usableH);
    EXPECT_EQ(s.x, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(s.y, c.h) << c.usableW << "x" << c.usableH;
  }
}

}  // namespace

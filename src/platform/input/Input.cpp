/*
 * Answers input queries for game code by forwarding them to the current engine's input system.
 * Without an engine the answers are neutral: the origin, false, zero, empty text, a 640 x 960
 * screen, and conversions that return their argument.
 */
#include "platform/input/Input.h"

#include "platform/draw/Viewport.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {
// Looked up anew on each call, so a change of current engine takes effect at once.
const InputSystem* System() {
  Engine* e = Engine::Current();
  return e ? &e->input() : nullptr;
}
}  // namespace

Vec2 Input::PointerPosition() { return System() ? System()->pointerPosition() : Vec2{}; }
bool Input::PointerDown() { return System() && System()->pointerDown(); }
int Input::TouchCount() { return System() ? System()->touchCount() : 0; }
bool Input::GetKeyDown(Key key) { return System() && System()->GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return System() && System()->GetKeyUp(key); }
bool Input::GetKey(Key key) { return System() && System()->GetKey(key); }
std::string Input::TypedText() { return System() ? System()->typedText() : std::string(); }
int Input::ScreenWidth() { return System() ? System()->screenWidth() : 640; }
int Input::ScreenHeight() { return System() ? System()->screenHeight() : 960; }

Vec2 Input::ScreenToWorld(Vec2 screen) {
  Engine* e = Engine::Current();
  if (e == nullptr) return screen;
  // The viewport is rebuilt for each call, so the result follows the camera and screen size of
  // that moment.
  return Viewport::For(e->scene(), ScreenWidth(), ScreenHeight()).ScreenToWorld(screen);
}

Vec2 Input::WorldToScreen(Vec2 world) {
  Engine* e = Engine::Current();
  if (e == nullptr) return world;
  return Viewport::For(e->scene(), ScreenWidth(), ScreenHeight()).WorldToScreen(world);
}

}  // namespace platform

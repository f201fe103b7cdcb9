#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/draw/Math.h"
#include "platform/input/Input.h"
#include "platform/input/InputTap.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/widgets/DragPanel.h"

namespace platform {

class DragPanel;
class GameObject;
class Scene;

// Pointer and key events queued by the backend and handled at the start of
// the next frame, in order.
//
// Pointer (one pointer; mouse and touch alike): on down, the topmost active
// pointer target under it (an object with an enabled BoxCollider or a
// Button, drawn last; outside its clip panels it does not count) becomes
// the pressed target and gets OnPress(true). Moves while pressed give it
// OnDrag(delta) in screen pixels, y up, and drive the nearest DragPanel
// above it. Up gives it OnPress(false) and then OnClick when the pointer is
// still over that same target and never moved more than kClickThreshold
// pixels from where it went down. Events go to the enabled behaviours of the
// target object; when it has none, to those of its nearest ancestor that
// has some. Nothing below the target gets anything.
class InputSystem {
 public:
  static constexpr float kClickThreshold = 10.0f;

  // Backend side. Positions in window pixels, origin top-left, y down, as
  // window systems report them.
  void SetScreenSize(int width, int height);
  void QueuePointerDown(Vec2 windowPixels);
  void QueuePointerMove(Vec2 windowPixels);
  void QueuePointerUp(Vec2 windowPixels);
  void QueueKey(Key key, bool down);
  // Mouse wheel notches at a window point (> 0: away from the user); it
  // scrolls the DragPanel above the pointer target there.
  void QueueWheel(Vec2 windowPixels, float notches);
  // Text the user typed (UTF-8), apart from the keys that typed it.
  void QueueText(const std::string& utf8);

  // Engine side: clears the frame's key edges and delivers the queue.
  void Dispatch(Scene& scene);

  // Nothing queued, held or just pressed or released: a frame would see no
  // input at all.
  bool Quiet() const;

  // Queries; positions in screen pixels, origin bottom-left, y up.
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerDown() const { return pressed_; }
  int touchCount() const { return pressed_ ? 1 : 0; }
  bool GetKeyDown(Key key) const { return keyDown_[Index(key)]; }
  bool GetKeyUp(Key key) const { return keyUp_[Index(key)]; }
  bool GetKey(Key key) const { return keyHeld_[Index(key)]; }
  // Typed during this frame, in order; empty when none.
  const std::string& typedText() const { return typed_; }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  GameObject* pressedTarget() const { return target_.get(); }

  // Sees every queued event, screen size and pause as it comes (a session
  // recorder); empty: none.
  void SetTap(InputTap tap) { tap_ = std::move(tap); }
  // The engine tells of the application's pauses here, for the tap.
  void NotePause(bool paused);

  // The topmost pointer target at a screen point (y up), or nullptr.
  static GameObject* HitTest(const Scene& scene, int screenWidth, int screenHeight, Vec2 screen);

 private:
  struct Event {
    enum class Type { Down, Move, Up, Key, Text, Wheel } type;
    Vec2 position;
    Key key = Key::Other;
    bool down = false;
    std::string text{};
    float notches = 0.0f;
  };
  static constexpr int kKeyCount = static_cast<int>(Key::Other) + 1;
  static int Index(Key k) { return static_cast<int>(k); }
  Vec2 ToScreen(Vec2 windowPixels) const;
  void Handle(Scene& scene, const Event& e);

  std::vector<Event> queue_;
  int width_ = 640;
  int height_ = 960;
  Vec2 pointer_;
  Vec2 downAt_;
  float travel_ = 0.0f;
  bool pressed_ = false;
  Ref<GameObject> target_;
  Ref<DragPanel> dragPanel_;
  std::array<bool, kKeyCount> keyDown_{};
  std::array<bool, kKeyCount> keyUp_{};
  std::array<bool, kKeyCount> keyHeld_{};
  std::string typed_;
  InputTap tap_;
};

}  // namespace platform

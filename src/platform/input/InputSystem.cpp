/*
 * Queues pointer, key, wheel and text events and turns them, in Dispatch, into behaviour calls and
 * per-dispatch key and text state. Pointer positions are queued with y down and flipped by
 * ToScreen before use. A press picks its target by a hit test over the scene tree; the target and
 * its drag panel are then remembered until release, so moves and the release go to them wherever
 * the pointer is by then. Callbacks run in between, so remembered objects are fetched and tested
 * again before each use.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/DrawList.h"
#include "platform/draw/Viewport.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/DragPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"

namespace platform {
namespace {

// The object whose behaviours receive the events of a target: the target
// itself, or its nearest ancestor that has an enabled behaviour.
GameObject* Receiver(GameObject* target) {
  for (GameObject* o = target; o != nullptr; o = o->parent()) {
    for (int i = 0; i < o->componentCount(); ++i) {
      auto* b = CastComponent<Behaviour>(o->GetComponentAt(i));
      // One live, enabled behaviour ends the climb, so objects further up get nothing.
      if (b != nullptr && b->IsAlive() && b->enabled()) return o;
    }
  }
  return nullptr;
}

// Calls fn on the receiver's enabled behaviours. They are gathered before the first call because
// fn may add or remove components, which would upset a loop by index. Each is tested again at its
// turn, so one that an earlier call disabled is skipped.
template <class Fn>
void Send(GameObject* target, Fn fn) {
  GameObject* o = Receiver(target);
  if (o == nullptr) return;
  Ref<GameObject> keep(o);
  std::vector<Ref<Behaviour>> list;
  for (int i = 0; i < o->componentCount(); ++i) {
    if (auto* b = CastComponent<Behaviour>(o->GetComponentAt(i))) list.emplace_back(b);
  }
  for (auto& r : list) {
    Behaviour* b = r.get();
    if (b == nullptr || !b->enabled()) continue;
    fn(b);
  }
}

}  // namespace

void InputSystem::SetScreenSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  if (tap_) {
    TappedInput t{TappedInput::Type::Screen};
    t.width = width_;
    t.height = height_;
    tap_(t);
  }
}

// Reaches the tap only: nothing is queued and no state changes here.
void InputSystem::NotePause(bool paused) {
  if (!tap_) return;
  TappedInput t{TappedInput::Type::Pause};
  t.down = paused;
  tap_(t);
}

void InputSystem::QueuePointerDown(Vec2 p) {
  // The tap sees the position as it came in, before ToScreen flips it, and at queuing time, not at
  // dispatch.
  if (tap_) tap_({TappedInput::Type::Down, p});
  queue_.push_back({Event::Type::Down, p});
}
void InputSystem::QueuePointerMove(Vec2 p) {
  if (tap_) tap_({TappedInput::Type::Move, p});
  queue_.push_back({Event::Type::Move, p});
}
void InputSystem::QueuePointerUp(Vec2 p) {
  if (tap_) tap_({TappedInput::Type::Up, p});
  queue_.push_back({Event::Type::Up, p});
}

void InputSystem::QueueKey(Key key, bool down) {
  if (tap_) {
    TappedInput t{TappedInput::Type::Key};
    t.key = key;
    t.down = down;
    tap_(t);
  }
  Event e{Event::Type::Key, {}};
  e.key = key;
  e.down = down;
  queue_.push_back(e);
}

void InputSystem::QueueWheel(Vec2 p, float notches) {
  if (notches == 0.0f) return;
  Event e{Event::Type::Wheel, p};
  e.notches = notches;
  queue_.push_back(e);
}

void InputSystem::QueueText(const std::string& utf8) {
  if (utf8.empty()) return;
  if (tap_) {
    TappedInput t{TappedInput::Type::Text};
    t.text = utf8;
    tap_(t);
  }
  Event e{Event::Type::Text, {}};
  e.text = utf8;
  queue_.push_back(std::move(e));
}

Vec2 InputSystem::ToScreen(Vec2 windowPixels) const {
  // With a height of 960, y 100 from the top becomes 860 from the bottom.
  return {windowPixels.x, static_cast<float>(height_) - windowPixels.y};
}

namespace {

// What a hit test needs of the state DrawList accumulates down the tree,
// worked out the same way. The matrix is worked out only when asked for: most
// objects have nothing to hit, nor anything under them that has.
struct HitFrame {
  // Points to the frame in the calling Walk's stack, so a frame is usable only while the walk is
  // still below its parent.
  const HitFrame* up = nullptr;
  const GameObject* object = nullptr;
  Vec2 scale{1.0f, 1.0f};
  bool clipped = false;
  Rect clip;

  // Worked out on first use and then kept. Asking the parent first fills in the chain of ancestors
  // up to the nearest known frame, at the latest the root.
  const Affine2& matrix() const {
    if (!known) {
      matrix_ = up->matrix() * object->LocalMatrix();
      known = true;
    }
    return matrix_;
  }

 private:
  mutable Affine2 matrix_;
  // Walk sets this to false for each object's frame. The root has no up, so it must stay true
  // there or matrix() would follow a null pointer.
  mutable bool known = true;  // the root's identity
  friend struct HitSearch;
};

// The topmost target under a world point: the highest depth, ties to the
// later in tree order, as the last of DrawList::CollectHitTargets that
// covers the point. One walk, no list: only targets that could still be on
// top are measured.
struct HitSearch {
  Vec2 world;
  GameObject* best = nullptr;
  int bestDepth = 0;

  void Walk(const GameObject* o, const HitFrame& parent) {
    // Nothing below to hit: no clip or frame of this subtree matters.
    if (o->hitTargetsBelow() == 0 || !o->activeSelf() || !o->IsAlive()) return;
    HitFrame f;
    f.up = &parent;
    f.object = o;
    f.known = false;
    const Vec3& ls = o->localScale();
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    f.clipped = parent.clipped;
    f.clip = parent.clip;
    if (const ClipPanel* panel = DrawList::ClipOf(o); panel != nullptr && panel->clips()) {
      Vec2 c = f.matrix().Apply({panel->clipRange.x, panel->clipRange.y});
      // Absolute, because a mirrored scale would reverse the corners and the clip would contain no
      // point: range 200 at scale -0.5 gives 100. Rotation moves the centre, but the rectangle
      // stays axis-aligned.
      Vec2 size{std::fabs(panel->clipRange.z * f.scale.x),
                std::fabs(panel->clipRange.w * f.scale.y)};
      Rect r = Rect::FromCenter(c, size);
      // A nested clip can only shrink the area inherited from above.
      f.clip = f.clipped ? f.clip.Intersect(r) : r;
      f.clipped = true;
    }
    // Before the children, so that at equal depth a child replaces its parent.
    Consider(o, f);
    for (int i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), f);
  }

  void Consider(const GameObject* o, const HitFrame& f) {
    // Strictly less: a target of equal depth goes on and may replace best, since it comes later in
    // tree order.
    if (!o->hasOwnHitTarget() || (best != nullptr && o->depth() < bestDepth)) return;
    const BoxCollider* box = o->GetComponent<BoxCollider>();
    if (box != nullptr && !box->enabled) box = nullptr;
    const Button* button = o->GetComponent<Button>();
    if (button != nullptr && !button->enabled()) button = nullptr;
    if (box == nullptr && button == nullptr) return;
    Rect localRect;
    // The area comes from a collider with a nonzero size, else from the widget, else it is a unit
    // square around the object's origin.
    if (box != nullptr && (box->size.x != 0.0f || box->size.y != 0.0f)) {
      localRect = Rect::FromCenter(box->center, box->size);
    } else if (const Widget* w = o->GetComponent<Widget>()) {
      localRect = w->LocalRect();
      // An unsized label is as large as its text.
      const auto* label = dynamic_cast<const Label*>(w);
      if (localRect.Empty() && label != nullptr) {
        Vec2 size = label->MeasuredSize();
        localRect = Widget::PivotRect(label->pivot, size.x, size.y);
      }
    } else {
      localRect = Rect::FromCenter({}, {1.0f, 1.0f});
    }
    if (f.clipped && !f.clip.Contains(world)) return;
    // Scaled to nothing (a collapsed panel): it covers no point.
    const Affine2& m = f.matrix();
    // The determinant is the factor by which areas scale: 0.01 x 0.01 gives 1e-4 and passes. At
    // zero, Inverse() would send every world point to the local origin, and a rectangle around
    // that would be hit everywhere.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;
    if (!localRect.Contains(m.Inverse().Apply(world))) return;
    best = const_cast<GameObject*>(o);
    bestDepth = o->depth();
  }
};

}  // namespace

GameObject* InputSystem::HitTest(const Scene& scene, int screenWidth, int screenHeight,
                                 Vec2 screen) {
  HitSearch search;
  search.world = Viewport::For(scene, screenWidth, screenHeight).ScreenToWorld(screen);
  const HitFrame root;
  for (int i = 0; i < scene.rootCount(); ++i) search.Walk(scene.GetRoot(i), root);
  return search.best;
}

// Down and up flags and typed text last until the next Dispatch, so after the final event one more
// Dispatch has to run before this can be true.
bool InputSystem::Quiet() const {
  auto none = [](const auto& keys) {
    return std::none_of(keys.begin(), keys.end(), [](bool k) { return k; });
  };
  return queue_.empty() && !pressed_ && typed_.empty() && none(keyDown_) && none(keyUp_) &&
         none(keyHeld_);
}

void InputSystem::Dispatch(Scene& scene) {
  keyDown_.fill(false);
  keyUp_.fill(false);
  typed_.clear();
  // Handlers may queue events while the loop runs; those land in the emptied queue_ and wait for
  // the next Dispatch.
  std::vector<Event> events = std::move(queue_);
  queue_.clear();
  for (const Event& e : events) Handle(scene, e);
}

void InputSystem::Handle(Scene& scene, const Event& e) {
  switch (e.type) {
    case Event::Type::Text:
      typed_ += e.text;
      return;
    case Event::Type::Wheel: {
      // Not while a drag holds the content.
      if (pressed_) return;
      GameObject* target = HitTest(scene, width_, height_, ToScreen(e.position));
      DragPanel* panel = target ? target->GetComponentInParent<DragPanel>() : nullptr;
      if (panel != nullptr && panel->enabled()) panel->Wheel(e.notches);
      return;
    }
    case Event::Type::Key: {
      int k = Index(e.key);
      if (e.down) {
        // A repeated down for a held key sets no new flag. Down and up in one dispatch leave both
        // flags set and the key not held.
        if (!keyHeld_[k]) keyDown_[k] = true;
        keyHeld_[k] = true;
      } else {
        if (keyHeld_[k]) keyUp_[k] = true;
        keyHeld_[k] = false;
      }
      return;
    }
    case Event::Type::Down: {
      // A second down first ends the press under way, at the new position, so the old target gets
      // its OnPress(false) before the new one gets OnPress(true).
      if (pressed_) Handle(scene, {Event::Type::Up, e.position});
      pointer_ = ToScreen(e.position);
      pressed_ = true;
      downAt_ = pointer_;
      travel_ = 0.0f;
      GameObject* target = HitTest(scene, width_, height_, pointer_);
      target_ = Ref<GameObject>(target);
      dragPanel_ = Ref<DragPanel>(target ? target->GetComponentInParent<DragPanel>() : nullptr);
      if (DragPanel* panel = dragPanel_.get()) panel->Press(true);
      if (target) Send(target, [](Behaviour* b) { b->OnPress(true); });
      return;
    }
    case Event::Type::Move:
    case Event::Type::Up: {
      Vec2 next = ToScreen(e.position);
      Vec2 delta = next - pointer_;
      pointer_ = next;
      if (!pressed_) return;
      // The farthest distance from the press point so far: 50 pixels out and back again leaves 50,
      // so returning to the start does not reduce it.
      travel_ = std::max(travel_, (pointer_ - downAt_).Length());
      if (delta.x != 0.0f || delta.y != 0.0f) {
        if (GameObject* t = target_.get()) Send(t, [delta](Behaviour* b) { b->OnDrag(delta); });
        if (DragPanel* panel = dragPanel_.get(); panel && panel->enabled()) panel->Drag(delta);
      }
      if (e.type == Event::Type::Move) return;
      pressed_ = false;
      if (GameObject* t = target_.get()) {
        Send(t, [](Behaviour* b) { b->OnPress(false); });
        // OnPress(false) may have changed the scene, so the target is tested again. A click also
        // needs little travel and a hit test at the release point that still finds the same
        // object.
        Ref<GameObject> pressed = target_;
        if (pressed && travel_ <= kClickThreshold &&
            HitTest(scene, width_, height_, pointer_) == pressed.get()) {
          Send(pressed.get(), [](Behaviour* b) { b->OnClick(); });
        }
      }
      // The panel is released even if it was disabled during the press, and after the target's own
      // callbacks.
      if (DragPanel* panel = dragPanel_.get()) panel->Press(false);
      target_.reset();
      dragPanel_.reset();
      return;
    }
  }
}

}  // namespace platform

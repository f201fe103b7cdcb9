/*
 * Turns drags, wheel notches and leftover momentum into moves of the panel's object. Drag, Wheel
 * and Update pass their offset through Restrict first, because MoveRelative checks no bounds.
 * While the panel is held, Drag gathers movement in frameDrag_ and Update blends it into
 * velocity_. The release turns that speed into momentum_, which later updates spend and damp.
 */
#include "platform/widgets/DragPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Viewport.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Widget.h"

namespace platform {

void DragPanel::Press(bool pressed) {
  if (pressed) {
    momentum_ = {};
    velocity_ = {};
    frameDrag_ = {};
  } else if (pressed_) {
    // The speed of the last frames, this one's moves included (a release
    // without a move of its own is no pause).
    const bool moved = frameDrag_.x != 0.0f || frameDrag_.y != 0.0f;
    // With velocity_ 10 and 20 moved this frame the fling starts from 15; with no move it stays
    // 10.
    const Vec2 v = moved ? velocity_ * 0.5f + frameDrag_ * 0.5f : velocity_;
    momentum_ = v * (momentumAmount / 35.0f);
    const float len = momentum_.Length();
    // Both axes shrink by the same factor, so the direction holds: (80, 60) has length 100 and
    // becomes (48, 36) at a cap of 60.
    if (len > maxFling && len > 0.0f) momentum_ = momentum_ * (maxFling / len);
    frameDrag_ = {};
  }
  // Written last, since the release branch above needs the previous state.
  pressed_ = pressed;
}

void DragPanel::Wheel(float notches) {
  if (notches == 0.0f) return;
  momentum_ = {};
  Vec2 offset = ScreenToLocal({0.0f, -notches * wheelStep});
  if (movement == Movement::Horizontal) {
    // A sideways list scrolls sideways to the wheel.
    offset = ScreenToLocal({notches * wheelStep, 0.0f});
    // Under a rotated parent a sideways screen move also has a local y part.
    offset.y = 0.0f;
  }
  if (movement == Movement::Vertical) offset.x = 0.0f;
  MoveRelative(Restrict(offset));
}

// The result is in the parent's units, the ones localPosition uses.
Vec2 DragPanel::ScreenToLocal(Vec2 screenDelta) const {
  GameObject* o = gameObject();
  int w = 640, h = 960;
  if (Engine* e = Engine::Current()) {
    w = e->input().screenWidth();
    h = e->input().screenHeight();
  }
  Viewport view = Viewport::For(o->scene(), w, h);
  Vec2 world = screenDelta * view.unitsPerPixel();
  if (o->parent() == nullptr) return world;
  return o->parent()->WorldMatrix().Inverse().ApplyVector(world);
}

void DragPanel::Drag(Vec2 screenDelta) {
  Vec2 offset = ScreenToLocal(screenDelta);
  if (movement == Movement::Horizontal) offset.y = 0.0f;
  if (movement == Movement::Vertical) offset.x = 0.0f;
  offset = Restrict(offset);
  MoveRelative(offset);
  // Only the movement that Restrict let through counts, so pulling against an edge builds up no
  // speed.
  frameDrag_ += offset;
}

void DragPanel::MoveRelative(Vec2 offset) {
  GameObject* o = gameObject();
  if (o == nullptr) return;
  Vec3 p = o->localPosition();
  o->SetLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
  if (ClipPanel* panel = o->GetComponent<ClipPanel>()) {
    Vec3 s = o->localScale();
    // From parent units to the object's own: a move of 10 at scale 2 shifts the clip centre by -5.
    if (s.x != 0.0f) panel->clipRange.x -= offset.x / s.x;
    if (s.y != 0.0f) panel->clipRange.y -= offset.y / s.y;
  }
  scroll_ += offset;
}

Rect DragPanel::Bounds() const {
  if (!contentBounds.Empty()) return contentBounds;
  GameObject* o = gameObject();
  Affine2 toLocal = o->WorldMatrix().Inverse();
  bool any = false;
  Rect r;
  for (Widget* w : o->GetComponentsInChildren<Widget>()) {
    if (w->gameObject() == o) continue;
    Affine2 m = toLocal * w->gameObject()->WorldMatrix();
    Rect lr = w->LocalRect();
    // All four corners are needed, as rotation can make any of them the outermost.
    for (Vec2 corner : {Vec2{lr.xMin, lr.yMin}, Vec2{lr.xMax, lr.yMin}, Vec2{lr.xMin, lr.yMax},
                        Vec2{lr.xMax, lr.yMax}}) {
      Vec2 p = m.Apply(corner);
      if (!any) {
        r = {p.x, p.y, p.x, p.y};
        any = true;
      } else {
        r = {std::min(r.xMin, p.x), std::min(r.yMin, p.y), std::max(r.xMax, p.x),
             std::max(r.yMax, p.y)};
      }
    }
  }
  return r;
}

// Clamps where the clip centre would land, then turns that back into an offset. Content from y
// -1000 to 0 in a window 400 high allows centres from -800 to -200; from -200, an offset of 700 at
// scale 1 is cut to 600.
Vec2 DragPanel::Restrict(Vec2 offset) const {
  if (!restrictWithinPanel) return offset;
  GameObject* o = gameObject();
  const ClipPanel* panel = o->GetComponent<ClipPanel>();
  if (panel == nullptr || !panel->clips()) return offset;
  Rect b = Bounds();
  Vec3 s = o->localScale();
  Vec2 c{panel->clipRange.x, panel->clipRange.y};
  Vec2 half{panel->clipRange.z * 0.5f, panel->clipRange.w * 0.5f};
  // The clip centre, in this object's units, after the move.
  Vec2 next{s.x != 0.0f ? c.x - offset.x / s.x : c.x, s.y != 0.0f ? c.y - offset.y / s.y : c.y};
  // Content smaller than the window stays at its left / top edge.
  float loX = b.xMin + half.x, hiX = b.xMax - half.x;
  // std::clamp needs its low bound not above its high one; here both become the left-edge
  // position.
  if (hiX < loX) hiX = loX;
  float hiY = b.yMax - half.y, loY = b.yMin + half.y;
  if (loY > hiY) loY = hiY;
  next.x = std::clamp(next.x, loX, hiX);
  next.y = std::clamp(next.y, loY, hiY);
  return {(c.x - next.x) * s.x, (c.y - next.y) * s.y};
}

double DragPanel::NextUpdateIn() const {
  // The same threshold as in Update, so frames stop being requested once the glide is over.
  const bool gliding = std::fabs(momentum_.x) >= 0.01f || std::fabs(momentum_.y) >= 0.01f;
  return !pressed_ && gliding ? 0.0 : kAtRest;
}

void DragPanel::Update() {
  if (pressed_) {
    // Input comes before the updates: this frame's moves are in.
    velocity_ = velocity_ * 0.5f + frameDrag_ * 0.5f;
    // An update without a drag therefore halves velocity_, which is how a pause before the release
    // loses the fling.
    frameDrag_ = {};
    return;
  }
  if (std::fabs(momentum_.x) < 0.01f && std::fabs(momentum_.y) < 0.01f) {
    momentum_ = {};
    return;
  }
  Vec2 wanted = momentum_;
  Vec2 offset = Restrict(wanted);
  MoveRelative(offset);
  // Stop at an edge rather than pressing against it (rounding in the
  // clamp is not an edge).
  auto cut = [](float got, float want) {
    // The tolerance grows with the speed: 0.06 for a wanted 60.
    return std::fabs(got - want) > 1e-3f * std::max(1.0f, std::fabs(want));
  };
  if (cut(offset.x, wanted.x)) momentum_.x = 0.0f;
  if (cut(offset.y, wanted.y)) momentum_.y = 0.0f;
  // The factor stays below 1, so each glide dies out.
  momentum_ *= std::clamp(dampening, 0.0f, 0.999f);
}

}  // namespace platform

/*
 * Starts tweens on an object through its scene's TweenManager and lets callers adjust them by
 * handle. Each factory registers a state and returns a TweenHandle, whose setters look the state
 * up again on each call and change it in place. For an absent object the handle stays empty and
 * the chained calls do nothing, so callers need no check of their own.
 */
#include "platform/motion/Tween.h"

#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Widget.h"

namespace platform {
namespace {

// The new tween's state, valid until the next tween is made; nullptr for
// an absent object.
TweenState* Add(GameObject* o, TweenProperty p, const Vec4& to, float seconds,
                TweenHandle* handle) {
  if (o == nullptr || !o->IsAlive()) return nullptr;
  return o->scene().tweens().Add(o, p, to, seconds, handle);
}

TweenHandle Make(GameObject* o, TweenProperty p, const Vec4& to, float seconds) {
  TweenHandle h;
  Add(o, p, to, seconds, &h);
  return h;
}

Vec4 V(const Vec3& v) { return {v.x, v.y, v.z, 0.0f}; }

}  // namespace

TweenState* TweenHandle::Lock() const {
  // poolRaw_ dangles once the pool is gone, so the weak pointer is asked first. The generation
  // then tells this tween from a later one in the same slot.
  if (pool_.expired()) return nullptr;
  return poolRaw_->Get(slot_, generation_);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* s = Lock()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* s = Lock()) s->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(Completion done) {
  // A finished tween keeps its slot until Advance sweeps it, so the handle may still reach it
  // here; a completion stored now would not be called.
  if (auto* s = Lock(); s && !s->finished) s->onComplete = std::move(done);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(Completion done, Object* owner) {
  if (auto* s = Lock(); s && !s->finished) {
    s->onComplete = std::move(done);
    // The flag lets Advance tell a dead owner from none at all. A null owner passed here counts as
    // dead, and the completion is skipped.
    s->hasOwner = true;
    s->owner = Ref<Object>(owner);
  }
  return *this;
}

TweenHandle& TweenHandle::From(const Vec3& from) {
  if (auto* s = Lock(); s && s->property != TweenProperty::Color) {
    s->from = V(from);
    s->hasFrom = true;
  }
  return *this;
}

TweenHandle& TweenHandle::From(const Color& from) {
  if (auto* s = Lock(); s && s->property == TweenProperty::Color) {
    s->from = {from.r, from.g, from.b, from.a};
    s->hasFrom = true;
  }
  return *this;
}

TweenHandle& TweenHandle::FromAlpha(float alpha) {
  TweenState* s = Lock();
  if (!s || s->property != TweenProperty::Color || !s->target) return *this;
  if (s->alphaOnly) {
    s->from.w = alpha;
  } else {
    // A full colour tween needs all four start channels, so red, green and blue are taken from the
    // colour shown now, not the one after the delay.
    GameObject* o = s->target.get();
    const Widget* w = o->FirstWidget();
    Color c = w ? w->color : o->color();
    s->from = {c.r, c.g, c.b, alpha};
  }
  s->hasFrom = true;
  return *this;
}

bool TweenHandle::IsRunning() const {
  const TweenState* s = Lock();
  return s && !s->finished && s->target;
}

void TweenHandle::Cancel() {
  if (auto* s = Lock()) {
    poolRaw_->Finish(*s);
    // The slot stays taken until the next sweep, so the completion is dropped here to release what
    // it captured.
    s->onComplete = nullptr;
  }
}

TweenHandle Tween::MoveTo(GameObject* o, const Vec3& to, float seconds) {
  return Make(o, TweenProperty::Position, V(to), seconds);
}

TweenHandle Tween::MoveToWorld(GameObject* o, const Vec3& to, float seconds) {
  TweenHandle h;
  if (TweenState* t = Add(o, TweenProperty::Position, V(to), seconds, &h)) t->world = true;
  return h;
}

TweenHandle Tween::ScaleTo(GameObject* o, const Vec3& to, float seconds) {
  return Make(o, TweenProperty::Scale, V(to), seconds);
}

TweenHandle Tween::RotateTo(GameObject* o, const Vec3& eulerTo, float seconds) {
  return Make(o, TweenProperty::Rotation, V(eulerTo), seconds);
}

TweenHandle Tween::ColorTo(GameObject* o, const Color& to, float seconds) {
  return Make(o, TweenProperty::Color, {to.r, to.g, to.b, to.a}, seconds);
}

TweenHandle Tween::TintAlphaTo(GameObject* o, float to, float seconds) {
  TweenHandle h;
  if (TweenState* t = Add(o, TweenProperty::TintAlpha, {0.0f, 0.0f, 0.0f, to}, seconds, &h))
    t->alphaOnly = true;
  return h;
}

TweenHandle Tween::AlphaTo(GameObject* o, float to, float seconds) {
  TweenHandle h;
  // Uses the same property as ColorTo, so either one replaces the other. With alphaOnly set, the
  // zero red, green and blue of the target value are not written.
  if (TweenState* t = Add(o, TweenProperty::Color, {0.0f, 0.0f, 0.0f, to}, seconds, &h))
    t->alphaOnly = true;
  return h;
}

void Tween::Stop(GameObject* o) {
  if (o != nullptr) o->scene().tweens().Stop(o);
}

void Tween::Stop(GameObject* o, TweenProperty property) {
  if (o != nullptr) o->scene().tweens().Stop(o, property);
}

bool Tween::IsTweening(const GameObject* o, TweenProperty property) {
  return o != nullptr && o->scene().tweens().IsTweening(o, property);
}

}  // namespace platform

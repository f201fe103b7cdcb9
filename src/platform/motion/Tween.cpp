#include "platform/motion/Tween.h"

#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Widget.h"

namespace platform {
namespace {

std::shared_ptr<TweenState> Add(GameObject* o, TweenProperty p, const Vec4& to, float seconds) {
  if (o == nullptr || !o->IsAlive()) return nullptr;
  return o->scene().tweens().Add(o, p, to, seconds);
}

TweenHandle Make(GameObject* o, TweenProperty p, const Vec4& to, float seconds) {
  return TweenHandle(Add(o, p, to, seconds));
}

Vec4 V(const Vec3& v) { return {v.x, v.y, v.z, 0.0f}; }

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto s = state_.lock()) s->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
  if (auto s = state_.lock(); s && !s->finished) s->onComplete = std::move(done);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done, Object* owner) {
  if (auto s = state_.lock(); s && !s->finished) {
    s->onComplete = std::move(done);
    s->hasOwner = true;
    s->owner = Ref<Object>(owner);
  }
  return *this;
}

TweenHandle& TweenHandle::From(const Vec3& from) {
  if (auto s = state_.lock(); s && s->property != TweenProperty::Color) {
    s->from = V(from);
    s->hasFrom = true;
  }
  return *this;
}

TweenHandle& TweenHandle::From(const Color& from) {
  if (auto s = state_.lock(); s && s->property == TweenProperty::Color) {
    s->from = {from.r, from.g, from.b, from.a};
    s->hasFrom = true;
  }
  return *this;
}

TweenHandle& TweenHandle::FromAlpha(float alpha) {
  auto s = state_.lock();
  if (!s || s->property != TweenProperty::Color || !s->target) return *this;
  if (s->alphaOnly) {
    s->from.w = alpha;
  } else {
    GameObject* o = s->target.get();
    const Widget* w = o->GetComponent<Widget>();
    Color c = w ? w->color : o->color();
    s->from = {c.r, c.g, c.b, alpha};
  }
  s->hasFrom = true;
  return *this;
}

bool TweenHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->finished && s->target;
}

void TweenHandle::Cancel() {
  if (auto s = state_.lock()) {
    s->finished = true;
    s->onComplete = nullptr;
  }
}

TweenHandle Tween::MoveTo(GameObject* o, const Vec3& to, float seconds) {
  return Make(o, TweenProperty::Position, V(to), seconds);
}

TweenHandle Tween::MoveToWorld(GameObject* o, const Vec3& to, float seconds) {
  auto t = Add(o, TweenProperty::Position, V(to), seconds);
  if (t) t->world = true;
  return TweenHandle(t);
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
  auto t = Add(o, TweenProperty::TintAlpha, {0.0f, 0.0f, 0.0f, to}, seconds);
  if (t) t->alphaOnly = true;
  return TweenHandle(t);
}

TweenHandle Tween::AlphaTo(GameObject* o, float to, float seconds) {
  auto t = Add(o, TweenProperty::Color, {0.0f, 0.0f, 0.0f, to}, seconds);
  if (t) t->alphaOnly = true;
  return TweenHandle(t);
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

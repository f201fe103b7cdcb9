/*
 * Steps the tweens of game objects on each Advance and writes the results to their targets. Add
 * takes a slot from the pool and records it on the target, which lets Running find a tween without
 * a search. Replaced, stopped and completed tweens are first marked finished; their slots are
 * freed after the stepping loop, so slot numbers hold while it runs. Completions run inside that
 * loop, and tweens they make wait in added_ until it is over.
 */
#include "platform/motion/TweenManager.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Widget.h"

namespace platform {
namespace {

Vec4 FromVec3(const Vec3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vec4 FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Vec3 ToVec3(const Vec4& v) { return {v.x, v.y, v.z}; }
Color ToColor(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

Vec4 Lerp(const Vec4& a, const Vec4& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
          a.w + (b.w - a.w) * t};
}

// The address is a cheap first test but not enough alone: a new object may lie where a dead one
// did, and then the handle differs.
bool Matches(const TweenState& t, const GameObject* target, TweenProperty property) {
  // The handle last: reading it reaches the object's control block.
  return t.property == property && !t.finished && t.targetAddress == target &&
         t.target.get() == target;
}

}  // namespace

TweenManager::TweenManager() : pool_(std::make_shared<TweenPool>()) {}

TweenState* TweenManager::Add(GameObject* target, TweenProperty property, const Vec4& to,
                              float seconds, TweenHandle* handle) {
  // The replaced tween only ends here; it keeps its slot until the sweep, so the new one gets a
  // different slot.
  if (TweenState* old = Running(target, property)) pool_->Finish(*old);
  TweenPool& pool = *pool_;
  std::uint32_t slot;
  if (!pool.free.empty()) {
    slot = pool.free.back();
    pool.free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(pool.slots.size());
    pool.slots.emplace_back();
  }
  TweenState& t = pool.slots[slot].state;
  ++target->tweenCount_;
  // Stored plus one, so that 0 means no tween was recorded for this property.
  target->tweenSlot_[static_cast<int>(property)] = slot + 1;
  t.target = Ref<GameObject>(target);
  t.targetAddress = target;
  t.property = property;
  t.to = to;
  t.duration = seconds > 0.0f ? seconds : 0.0f;
  (advancing_ ? added_ : tweens_).push_back(slot);
  if (handle != nullptr) *handle = TweenHandle(pool_, slot, pool.slots[slot].generation);
  return &t;
}

// Free leaves the target's recorded slot as it is, so the record may be stale. If slot 3 has
// passed from one object to another, the first still holds 4 here, and Matches rejects it by
// address. The target must not be null.
TweenState* TweenManager::Running(const GameObject* target, TweenProperty property) const {
  if (target->tweenCount_ == 0) return nullptr;
  const std::uint32_t named = target->tweenSlot_[static_cast<int>(property)];
  if (named == 0 || named > pool_->slots.size()) return nullptr;
  TweenState& t = At(named - 1);
  return Matches(t, target, property) ? &t : nullptr;
}

void TweenManager::Free(std::uint32_t slot) {
  TweenPool::Slot& s = pool_->slots[slot];
  // Handles to the ended tween carry the old number and stop matching.
  ++s.generation;
  // Field by field, cheaper than a fresh state; a field added to TweenState
  // is reset here too.
  TweenState& t = s.state;
  // The count covers finished tweens until they are freed, and must be lowered before the target
  // is let go.
  if (GameObject* o = t.target.get()) --o->tweenCount_;
  t.target.reset();
  t.onComplete = nullptr;
  t.owner.reset();
  t.targetAddress = nullptr;
  t.property = TweenProperty::Position;
  t.world = t.alphaOnly = t.hasFrom = t.begun = t.finished = t.hasOwner = false;
  t.from = t.to = Vec4{};
  t.duration = t.delay = 0.0f;
  t.steps = 0;
  t.ease = Ease::EaseOutExpo;
  pool_->free.push_back(slot);
}

Vec4 TweenManager::Read(const TweenState& t, GameObject* o) {
  switch (t.property) {
    case TweenProperty::Position:
      return FromVec3(t.world ? o->WorldPosition() : o->localPosition());
    case TweenProperty::Scale:
      return FromVec3(o->localScale());
    case TweenProperty::Rotation:
      return FromVec3(o->localEulerAngles());
    case TweenProperty::Color:
      if (const Widget* w = o->FirstWidget()) return FromColor(w->color);
      return FromColor(o->color());
    case TweenProperty::TintAlpha:
      return FromColor(o->color());
  }
  return {};
}

inline void TweenManager::Apply(TweenState& t, GameObject* o, float progress, bool end) {
  // Only the end lands exactly on the target: on the way, easings such as
  // back and elastic overshoot it.
  Vec4 v = end ? t.to : Lerp(t.from, t.to, progress);
  switch (t.property) {
    case TweenProperty::Position:
      if (t.world) {
        o->SetWorldPosition(ToVec3(v));
      } else {
        o->SetLocalPosition(ToVec3(v));
      }
      break;
    case TweenProperty::Scale:
      o->SetLocalScale(ToVec3(v));
      break;
    case TweenProperty::Rotation:
      o->SetLocalEulerAngles(ToVec3(v));
      break;
    case TweenProperty::Color: {
      Widget* w = o->FirstWidget();
      Color& c = w ? w->color : o->color_;
      // Leaves red, green and blue alone, so a colour set during the fade stays.
      if (t.alphaOnly) {
        c.a = v.w;
      } else {
        c = ToColor(v);
      }
      break;
    }
    case TweenProperty::TintAlpha:
      o->SetAlpha(v.w);
      break;
  }
}

void TweenManager::Advance(float dt) {
  TweenPool& pool = *pool_;
  advancing_ = true;
  // Completions add to added_, so tweens_ keeps this length throughout the loop.
  const size_t n = tweens_.size();
  // Read afresh after each completion: it may make tweens, which may move
  // the slots.
  TweenPool::Slot* slots = pool.slots.data();
  for (size_t i = 0; i < n; ++i) {
    TweenState& t = slots[tweens_[i]].state;
    if (t.finished) continue;
    GameObject* o = t.target.get();
    if (o == nullptr) {
      pool.Finish(t);  // died with its object: no completion
      continue;
    }
    ++t.steps;
    // Time comes from the step count, not a running sum, so rounding does not build up. With dt =
    // 1/60, a delay of 0.1 s and a duration of 0.5 s, step 6 gives about 0 and is skipped, step 7
    // is the first to move the object, and step 36 ends the tween. The small margins here and at
    // the end keep float error from shifting either by a step.
    double local = static_cast<double>(t.steps) * dt - t.delay;
    if (local < 1e-6) continue;
    if (!t.begun) {
      t.begun = true;
      if (!t.hasFrom) {
        Vec4 now = Read(t, o);
        if (t.alphaOnly) {
          t.from.w = now.w;
        } else {
          t.from = now;
        }
      }
    }
    double progress = t.duration <= 0.0f ? 1.0 : local / t.duration;
    if (progress >= 1.0 - 1e-6) {
      Apply(t, o, 1.0f, true);
      pool.Finish(t);
      if (!t.onComplete) continue;
      // Moved out before the call, because a completion that makes tweens may move the slots and
      // leave t dangling. The tween is already finished, so the completion can start a new one on
      // the same property.
      Completion done = std::move(t.onComplete);
      t.onComplete = nullptr;
      if (!t.hasOwner || t.owner) {
        done();
        slots = pool.slots.data();
      }
    } else {
      Apply(t, o, Easing::Evaluate(t.ease, static_cast<float>(progress)), false);
    }
  }
  if (pool.anyFinished) {
    pool.anyFinished = false;
    // The predicate frees slots as it goes; that works because it is applied exactly once to each
    // entry.
    std::erase_if(tweens_, [this](std::uint32_t slot) {
      if (!At(slot).finished) return false;
      Free(slot);
      return true;
    });
  }
  if (!added_.empty()) {
    for (std::uint32_t slot : added_) {
      // A tween made by one completion may have been stopped or replaced by a later one. It is
      // freed here because anyFinished was already cleared, and in tweens_ it could linger until
      // some other tween finished.
      if (At(slot).finished) {
        Free(slot);
      } else {
        tweens_.push_back(slot);
      }
    }
    added_.clear();
  }
  advancing_ = false;
}

void TweenManager::Stop(const GameObject* target) {
  if (target->tweenCount_ == 0) return;
  // Relies on TintAlpha being the last property; one declared after it would not be stopped.
  for (int p = 0; p <= static_cast<int>(TweenProperty::TintAlpha); ++p) {
    if (TweenState* t = Running(target, static_cast<TweenProperty>(p))) pool_->Finish(*t);
  }
}

void TweenManager::Stop(const GameObject* target, TweenProperty property) {
  if (TweenState* t = Running(target, property)) pool_->Finish(*t);
}

bool TweenManager::IsTweening(const GameObject* target, TweenProperty property) const {
  return Running(target, property) != nullptr;
}

int TweenManager::runningCount() const {
  int n = 0;
  // Counts added_ too, so a call from inside a completion sees the tweens just made.
  for (const auto* list : {&tweens_, &added_}) {
    for (std::uint32_t slot : *list) {
      const TweenState& t = At(slot);
      if (!t.finished && t.target) ++n;
    }
  }
  return n;
}

}  // namespace platform

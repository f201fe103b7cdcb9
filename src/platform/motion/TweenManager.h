#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/draw/Math.h"
#include "platform/motion/Easing.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Object.h"

namespace platform {

class GameObject;

struct TweenState {
  Ref<GameObject> target;
  // The target's address, compared before the handle is read: most tweens
  // asked about belong to other objects.
  const GameObject* targetAddress = nullptr;
  TweenProperty property = TweenProperty::Position;
  bool world = false;      // position in world space
  bool alphaOnly = false;  // colour tween that moves only alpha
  bool hasFrom = false;
  bool begun = false;
  bool finished = false;  // ended, replaced or cancelled
  Vec4 from;
  Vec4 to;
  float duration = 0.0f;
  float delay = 0.0f;
  int steps = 0;  // frames stepped so far
  Ease ease = Ease::EaseOutExpo;
  Completion onComplete;
  bool hasOwner = false;
  Ref<Object> owner;  // when set, completion needs it alive
};

// The states of a scene's tweens, side by side and reused: a handle names a
// slot and the generation of the tween it was made for.
struct TweenPool {
  struct Slot {
    TweenState state;
    std::uint32_t generation = 1;
  };
  TweenState* Get(std::uint32_t slot, std::uint32_t generation) {
    return slot < slots.size() && slots[slot].generation == generation ? &slots[slot].state
                                                                       : nullptr;
  }
  // Marks a tween ended, replaced or cancelled; the manager gives its slot
  // back at the end of the next step.
  void Finish(TweenState& t) {
    t.finished = true;
    anyFinished = true;
  }
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;
  bool anyFinished = false;  // some listed tween has finished since the last sweep
};

// The scene's running tweens, stepped once per frame.
class TweenManager {
 public:
  TweenManager();
  // The new tween's state, valid until the next one is made; the handle to
  // it goes into `handle`.
  TweenState* Add(GameObject* target, TweenProperty property, const Vec4& to, float seconds,
                  TweenHandle* handle);
  void Advance(float dt);
  void Stop(const GameObject* target);
  void Stop(const GameObject* target, TweenProperty property);
  bool IsTweening(const GameObject* target, TweenProperty property) const;
  int runningCount() const;

 private:
  // progress is the eased fraction (it may pass 1); end lands on the target.
  static void Apply(TweenState& t, GameObject* o, float progress, bool end);
  static Vec4 Read(const TweenState& t, GameObject* o);
  // The unfinished tween of this object and property, if any: the object
  // names the slot of its newest tween of each property.
  TweenState* Running(const GameObject* target, TweenProperty property) const;
  TweenState& At(std::uint32_t slot) const { return pool_->slots[slot].state; }
  // Gives a finished tween's slot back: its state (completion included) goes.
  void Free(std::uint32_t slot);

  std::shared_ptr<TweenPool> pool_;
  // Slots of the running tweens, in the order they were made.
  std::vector<std::uint32_t> tweens_;
  std::vector<std::uint32_t> added_;  // made while advancing
  bool advancing_ = false;
};

}  // namespace platform

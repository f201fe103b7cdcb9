#pragma once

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
  std::function<void()> onComplete;
  bool hasOwner = false;
  Ref<Object> owner;  // when set, completion needs it alive
};

// The scene's running tweens, stepped once per frame.
class TweenManager {
 public:
  std::shared_ptr<TweenState> Add(GameObject* target, TweenProperty property, const Vec4& to,
                                  float seconds);
  void Advance(float dt);
  void Stop(const GameObject* target);
  void Stop(const GameObject* target, TweenProperty property);
  bool IsTweening(const GameObject* target, TweenProperty property) const;
  int runningCount() const;

 private:
  // progress is the eased fraction (it may pass 1); end lands on the target.
  void Apply(TweenState& t, float progress, bool end);
  Vec4 Read(const TweenState& t) const;

  std::vector<std::shared_ptr<TweenState>> tweens_;
  std::vector<std::shared_ptr<TweenState>> added_;
  bool advancing_ = false;
};

}  // namespace platform

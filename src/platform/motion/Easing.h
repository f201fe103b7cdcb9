#pragma once

namespace platform {

// Easing curves for tweens: the standard Penner set (back overshoot 1.70158)
// plus a damped spring. Each maps t in [0, 1] to progress with f(0) = 0 and
// f(1) = 1; back, elastic and spring overshoot in between.
enum class Ease {
  Linear,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInExpo,
  EaseOutExpo,  // the tween default
  EaseInOutExpo,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  Spring,
};

class Easing {
 public:
  // t is clamped to [0, 1].
  static float Evaluate(Ease ease, float t);
};

}  // namespace platform

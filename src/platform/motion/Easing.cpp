/*
 * Turns a tween's linear progress into eased progress, as a pure calculation with no state.
 * Evaluate clamps its input, then applies the formula of the chosen curve. The elastic and bounce
 * families rest on two helpers written in ease-out form: the ease-in mirrors them as 1 - f(1 - t),
 * and the in-out joins a half-size mirrored copy to a half-size plain one at t = 0.5.
 */
#include "platform/motion/Easing.h"

#include <cmath>

#include "platform/draw/Math.h"

namespace platform {
namespace {

constexpr float kBack = 1.70158f;

// 2 to the power y, for the y in [-10, 0] the curves ask for. exp2f gives
// the very floats powf(2, y) gives there (every float in that range was
// compared, on glibc), in about half the time.
float Pow2(float y) { return std::exp2(y); }
// The in-out curve halves each side, so it needs a deeper swing to look alike: this constant dips
// to about -0.2, which halves to the -0.1 that kBack gives in EaseInBack.
constexpr float kBackInOut = kBack * 1.525f;

// Arcs of one parabola that meet at height 1, which holds because n is d squared: at t = 2 / d the
// second arc gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // At t = 1 the sine term would still leave about 0.0005, so the ends are returned as they are.
  if (t <= 0.0f || t >= 1.0f) return t;
  constexpr float period = 0.3f;
  return Pow2(-10.0f * t) * std::sin((t - period / 4.0f) * (2.0f * kPi) / period) + 1.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  if (t <= 0.0f) t = 0.0f;
  if (t >= 1.0f) t = 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::EaseInQuad:
      return t * t;
    case Ease::EaseOutQuad:
      return t * (2.0f - t);
    case Ease::EaseInOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::EaseInCubic:
      return t * t * t;
    case Ease::EaseOutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::EaseInOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::EaseInSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::EaseOutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::EaseInOutSine:
      return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::EaseInExpo:
      return t == 0.0f ? 0.0f : Pow2(10.0f * (t - 1.0f));
    case Ease::EaseOutExpo:
      return t == 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * t);
    case Ease::EaseInOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? 0.5f * Pow2(20.0f * t - 10.0f) : 1.0f - 0.5f * Pow2(-20.0f * t + 10.0f);
    case Ease::EaseInBack:
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::EaseOutBack: {
      float u = t - 1.0f;
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Ease::EaseInOutBack: {
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
      u -= 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::EaseInElastic:
      return 1.0f - OutElastic(1.0f - t);
    case Ease::EaseOutElastic:
      return OutElastic(t);
    case Ease::EaseInOutElastic:
      return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t))
                      : 0.5f * OutElastic(2.0f * t - 1.0f) + 0.5f;
    case Ease::EaseInBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::EaseOutBounce:
      return OutBounce(t);
    case Ease::EaseInOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                      : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::Spring:
      // A damped swing past the end that settles on it.
      if (t == 1.0f) return 1.0f;
      // The cosine is first zero at t = 0.2, where the curve reaches 1; at t = 0.4 it stands near
      // 1.12.
      return 1.0f - (1.0f - t) * std::exp(-4.0f * t) * std::cos(2.5f * kPi * t);
  }
  return t;
}

}  // namespace platform

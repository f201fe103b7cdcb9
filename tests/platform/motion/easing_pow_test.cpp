/*
 * Compares the six exponential and elastic curves of Easing::Evaluate, bit for bit, with a plain
 * std::pow form of the same formulas. Reference gives the expected value for a curve and a time,
 * and the test walks both through frame-sized steps and then an even sweep of 200001 points. The
 * first mismatch ends the test and prints the curve and the time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/draw/Math.h"
#include "platform/motion/Easing.h"

namespace platform {
namespace {

// The exponential curves as first written, with powf: a tween must land on
// the very same floats, or replays and screenshots drift.
float Reference(Ease ease, float t) {
  // Both ends return u itself, so 0 and 1 come out exact. The in and in-out elastic curves are
  // mirrored from this one.
  auto outElastic = [](float u) {
    if (u <= 0.0f || u >= 1.0f) return u;
    constexpr float period = 0.3f;
    return std::pow(2.0f, -10.0f * u) * std::sin((u - period / 4.0f) * (2.0f * kPi) / period) +
           1.0f;
  };
  switch (ease) {
    case Ease::EaseInExpo:
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::EaseOutExpo:
      return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    // The halves meet at t = 0.5, which takes the second branch: 1 - 0.5 * 2^0 = 0.5.
    case Ease::EaseInOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::EaseInElastic:
      return 1.0f - outElastic(1.0f - t);
    case Ease::EaseOutElastic:
      return outElastic(t);
    default:
      return t < 0.5f ? 0.5f * (1.0f - outElastic(1.0f - 2.0f * t))
                      : 0.5f * outElastic(2.0f * t - 1.0f) + 0.5f;
  }
}

TEST(EasingPowTest, ExponentialCurvesGiveTheSameFloatsAsPowf) {
  const Ease eases[] = {Ease::EaseInExpo,    Ease::EaseOutExpo,    Ease::EaseInOutExpo,
                        Ease::EaseInElastic, Ease::EaseOutElastic, Ease::EaseInOutElastic};
  for (Ease ease : eases) {
    // Every 1/60 s step of tweens up to two seconds long, and a dense sweep.
    for (int frames = 1; frames <= 120; ++frames)
      for (int step = 0; step <= frames; ++step) {
        const float t = static_cast<float>(static_cast<double>(step) / frames);
        const float got = Easing::Evaluate(ease, t), want = Reference(ease, t);
        // Compares bytes because == would accept -0.0 for 0.0.
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
            << "ease " << static_cast<int>(ease) << " at " << t;
      }
    for (int i = 0; i <= 200000; ++i) {
      const float t = static_cast<float>(i) / 200000.0f;
      const float got = Easing::Evaluate(ease, t), want = Reference(ease, t);
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
          << "ease " << static_cast<int>(ease) << " at " << t;
    }
  }
}

}  // namespace
}  // namespace platform

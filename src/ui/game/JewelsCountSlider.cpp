/*
 * Moves the slider by at most one step per update toward a goal worked out from the engine's jewel
 * counts.
 */
#include "ui/game/JewelsCountSlider.h"

#include <cmath>

#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Slider.h"

void JewelsCountSlider::OnEnable() {
  // Only the first enable empties the bar; later ones leave it where it stands.
  if (_enabledOnce) return;
  _enabledOnce = true;
  _slider = GetComponent<platform::Slider>();
  if (_slider) _slider->SetValue(0.0f);
}

// Places the total between f*f*m and (f+1)*(f+1)*m, the lower bound being 0 at factor 1. With f =
// 2 and m = 10 the range is 40 to 90, so 65 jewels give 0.5.
float JewelsCountSlider::GoalValue(int totalJewels, int scoreFactor, int scoreFactorMagic) {
  const float f = static_cast<float>(scoreFactor);
  const float m = static_cast<float>(scoreFactorMagic);
  const float base = scoreFactor == 1 ? 0.0f : f * f * m;
  return (static_cast<float>(totalJewels) - base) / ((f + 1.0f) * (f + 1.0f) * m - base);
}

void JewelsCountSlider::Update() {
  GameEngine* engine = GameEngine::GetInstance();
  if (!_slider || engine == nullptr) return;
  const float goal = GoalValue(engine->totalJewels, engine->scoreFactor, engine->scoreFactorMagic);
  const float now = _slider->value();
  if (std::fabs(goal - now) <= step)
    _slider->SetValue(goal);
  else
    _slider->SetValue(now + (goal > now ? step : -step));
}

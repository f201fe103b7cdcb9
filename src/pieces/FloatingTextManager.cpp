/*
 * Builds a text object under a parent and attaches a private behaviour that lifts, fades and
 * finally removes it. Both DisplayTextAt() forms go through Make() and differ in their colours and
 * in who sets scale and speed. The returned object destroys itself, so a caller must not keep the
 * plain pointer beyond the text's short life.
 */
#include "pieces/FloatingTextManager.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"

using platform::GameObject;

namespace {

constexpr int TOTAL_LAST_FRAMES = 80;
constexpr int TOTAL_DISAPPEAR_FRAMES = 40;

// Rises X_STEP units a frame for 81 frames, fading over the second half.
class FloatingText : public platform::Behaviour {
 public:
  explicit FloatingText(float step) : X_STEP(step) {}
  void Update() override {
    ++_frames;
    GameObject* o = gameObject();
    // Removal is requested on frame 81, but the rest of the step still runs, so the text rises 81
    // times: 32.4 units at a speed of 0.4.
    if (_frames > TOTAL_LAST_FRAMES) platform::Destroy(o);
    platform::Vec3 p = o->localPosition();
    p.y += X_STEP;
    o->SetLocalPosition(p);
    if (_frames > TOTAL_DISAPPEAR_FRAMES) {
      // Each fading frame keeps 90% of the alpha: about 35% is left after 10 frames and 1.5% after
      // 40.
      if (auto* label = GetComponent<platform::Label>()) label->SetAlpha(label->alpha() * 0.9f);
    }
  }

 private:
  float X_STEP;
  int _frames = 0;
};

// Returns null without a parent. `sixArguments` picks the colour set: plus texts turn black
// instead of green and plain ones white instead of yellow, while minus texts are red in both.
GameObject* Make(GameObject* parent, float x, float y, const std::string& message, float scale,
                 float step, bool sixArguments) {
  if (parent == nullptr) return nullptr;
  GameObject* o = parent->scene().CreateObject("FloatingText", parent);
  o->SetLocalPosition({x, y, -2});
  o->SetLocalScale({scale, scale, scale});
  o->SetDepth(120);
  auto* label = o->AddComponent<platform::Label>();
  label->text = message;
  // An empty message counts as plain text.
  const char first = message.empty() ? '\0' : message[0];
  const bool number = first == '+' || first == '-';
  label->fontName = "DejaVu Sans Bold";
  label->fontSize =
      number ? FloatingTextManager::NUMBER_FONT_SIZE : FloatingTextManager::MESSAGE_FONT_SIZE;
  if (first == '+')
    label->color = sixArguments ? platform::Color(0, 0, 0, 1) : platform::Color(0, 1, 0, 1);
  else if (first == '-')
    label->color = platform::Color(1, 0, 0, 1);
  else
    label->color = sixArguments ? platform::Color(1, 1, 1, 1) : platform::Color(1, 1, 0, 1);
  // Dark texts get a light rim, light ones a dark rim, so both read on the
  // board. The rim stays two design units wide whatever the text's scale.
  label->effect = platform::Label::Effect::Outline;
  // Green and red sum to 1, yellow and white to 2, so they get the dark rim; black sums to 0 and
  // gets the light one.
  label->effectColor = label->color.r + label->color.g > 0.5f ? platform::Color(0.2f, 0.1f, 0, 0.9f)
                                                              : platform::Color(1, 1, 1, 0.9f);
  // At scale 0.5 the distance becomes 4, which the object's scale brings back to 2. The lower
  // bound prevents a division by zero.
  const float s = 1.0f / std::max(scale, 1e-3f);
  label->effectDistance = {2.0f * s, 2.0f * s};
  o->AddComponent<FloatingText>(step);
  return o;
}

}  // namespace

GameObject* FloatingTextManager::DisplayTextAt(GameObject* parent, float x, float y,
                                               const std::string& message, float scale,
                                               float floatSpeed) {
  return Make(parent, x, y, message, scale, floatSpeed, true);
}

GameObject* FloatingTextManager::DisplayTextAt(GameObject* parent, float x, float y,
                                               const std::string& message) {
  return Make(parent, x, y, message, 1.0f, DEFAULT_FLOAT_SPEED, false);
}

#include "pieces/FloatingTextManager.h"

#include <algorithm>
#include <cmath>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/Time.h"

using platform::GameObject;

namespace {

constexpr float kLifeSeconds = 1.2f;
constexpr float kFadeSeconds = 0.4f;

class FloatingText : public platform::Behaviour {
 public:
  explicit FloatingText(float speed) : speed_(speed) {}
  void Update() override {
    const float dt = platform::Time::DeltaTime();
    age_ += dt;
    GameObject* o = gameObject();
    platform::Vec3 p = o->localPosition();
    p.y += speed_ * 60.0f * dt;
    o->SetLocalPosition(p);
    if (age_ > kLifeSeconds - kFadeSeconds) {
      if (auto* label = GetComponent<platform::Label>())
        label->SetAlpha(std::max(0.0f, (kLifeSeconds - age_) / kFadeSeconds));
    }
    if (age_ >= kLifeSeconds) platform::Destroy(o);
  }

 private:
  float speed_;
  float age_ = 0.0f;
};

}  // namespace

GameObject* FloatingTextManager::DisplayTextAt(GameObject* parent, float x, float y,
                                               const std::string& message, float scale,
                                               float floatSpeed) {
  if (parent == nullptr) return nullptr;
  GameObject* o = parent->scene().CreateObject("FloatingText", parent);
  o->SetLocalPosition({x, y, -2});
  o->SetLocalScale({scale, scale, 1});
  o->SetDepth(120);
  auto* label = o->AddComponent<platform::Label>();
  label->text = message;
  const bool number = !message.empty() && (message[0] == '+' || message[0] == '-');
  label->fontName = "DejaVu Sans Bold";
  label->fontSize = number ? NUMBER_FONT_SIZE : MESSAGE_FONT_SIZE;
  label->color =
      number ? platform::Color(1.0f, 0.86f, 0.2f, 1.0f) : platform::Color(1.0f, 0.45f, 0.75f, 1.0f);
  label->effect = platform::Label::Effect::Outline;
  label->effectColor = {0.25f, 0.1f, 0.0f, 0.9f};
  // Effects are measured in world units: two design units at this scale.
  const float s = std::fabs(o->WorldScale().y) / std::max(scale, 1e-3f);
  label->effectDistance = {2.0f * s, 2.0f * s};
  o->AddComponent<FloatingText>(floatSpeed);
  return o;
}

GameObject* FloatingTextManager::DisplayTextAt(GameObject* parent, float x, float y,
                                               const std::string& message) {
  return DisplayTextAt(parent, x, y, message, 1.0f, DEFAULT_FLOAT_SPEED);
}

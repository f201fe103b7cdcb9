#include "ui/effects/Decorations.h"

#include <sstream>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/services/Random.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

using platform::Vec3;

// ---- CloudFloat ----

void CloudFloat::Start() {
  orignalPosition = gameObject()->localPosition();
  NewTarget();
}

void CloudFloat::NewTarget() {
  platform::Random& rng = platform::Random::Current();
  const float dx = static_cast<float>(rng.Range(-X_MAX, X_MAX));
  const float dy = static_cast<float>(rng.Range(-Y_MAX, Y_MAX));
  targetPosition = orignalPosition + Vec3{dx, dy, 0.0f};
}

void CloudFloat::Update() {
  ++frameIndex;
  const Vec3 p = gameObject()->localPosition();
  moveAmt = (targetPosition - p) * 0.005f;
  if (frameIndex % FLOAT_FRAME_COUNT != 1) gameObject()->SetLocalPosition(p + moveAmt);
  if (frameIndex % FLOAT_FRAME_COUNT == 0) NewTarget();
}

// ---- GameBackgroundSpriteMove ----

void GameBackgroundSpriteMove::Start() { _sprite = GetComponent<platform::Sprite>(); }

void GameBackgroundSpriteMove::Update() {
  Vec3 p = gameObject()->localPosition();
  const float step = SPRITE_MOVE_SPEED * platform::Time::DeltaTime();
  if (_spriteMoveFlag) {
    p.y += step;
    if (p.y > SPRITE_MOVE_MAX) _spriteMoveFlag = false;
  } else {
    p.y -= step;
    if (p.y < -SPRITE_MOVE_MAX) _spriteMoveFlag = true;
  }
  gameObject()->SetLocalPosition(p);
}

// ---- rotations ----

void RotateMyself::Update() {
  Vec3 e = gameObject()->localEulerAngles();
  e.z -= static_cast<float>(speed) * platform::Time::DeltaTime();
  gameObject()->SetLocalEulerAngles(e);
}

void RotateMyselfZ::Update() {
  Vec3 e = gameObject()->localEulerAngles();
  e.y += static_cast<float>(speed) * platform::Time::DeltaTime();
  gameObject()->SetLocalEulerAngles(e);
}

// ---- AutoScrollLabel ----

AutoScrollLabel* AutoScrollLabel::_instance = nullptr;

void AutoScrollLabel::Start() {
  _instance = this;
  platform::GameObject* parent = gameObject()->parent();
  if (parent == nullptr) return;
  _panelOrigPosition = parent->localPosition();
  _panel = parent->GetComponent<platform::ClipPanel>();
  if (_panel) _origClipY = _panel->clipRange.y;
}

void AutoScrollLabel::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void AutoScrollLabel::ScrollFromStart() {
  platform::GameObject* parent = gameObject()->parent();
  if (parent != nullptr) parent->SetLocalPosition(_panelOrigPosition);
  if (_panel) _panel->clipRange.y = _origClipY;
  scrolling = true;
}

void AutoScrollLabel::Update() {
  platform::GameObject* parent = gameObject()->parent();
  if (!scrolling || parent == nullptr) return;
  Vec3 p = parent->localPosition();
  if (p.y > scrollYLevel) {
    p.y = scrollYLevel;
    parent->SetLocalPosition(p);
    scrolling = false;
    return;
  }
  p.y += scrollSpeed * platform::Time::DeltaTime();
  parent->SetLocalPosition(p);
  if (_panel) _panel->clipRange.y = _origClipY - (p.y - _panelOrigPosition.y);
}

// ---- FpsDisplayOnLabel ----

void FpsDisplayOnLabel::Start() {
  _label = GetComponent<platform::Label>();
  timeleft = updateInterval;
}

void FpsDisplayOnLabel::Update() {
  const float dt = platform::Time::DeltaTime();
  if (dt <= 0.0f) return;
  timeleft -= dt;
  accum += platform::Time::TimeScale() / dt;
  frames += 1.0f;
  if (timeleft > 0.0f) return;
  std::ostringstream text;
  text << "fps:" << accum / frames;
  if (_label) _label->text = text.str();
  timeleft = updateInterval;
  accum = 0.0f;
  frames = 0.0f;
}

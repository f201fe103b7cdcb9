/*
 * Small behaviours that move or refresh decorations from their per-frame Update: drifting clouds,
 * a bobbing background, rotations, a scrolling label and a frame rate display. Start stores the
 * resting position or the widget that Update then works from. Most scale their movement by the
 * frame time, while the clouds move by a fixed share per frame. The background can also tell how
 * long it may go without updates, and makes up the skipped frames later.
 */
#include "ui/effects/Decorations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Random.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "ui/views/MyUIRoot.h"

using platform::Vec3;

// ---- CloudFloat ----

void CloudFloat::Start() {
  orignalPosition = gameObject()->localPosition();
  NewTarget();
}

// Offsets are taken from the starting position, not the current one, so the cloud can't wander off
// over time.
void CloudFloat::NewTarget() {
  platform::Random& rng = platform::Random::Current();
  const float dx = static_cast<float>(rng.Range(-X_MAX, X_MAX));
  const float dy = static_cast<float>(rng.Range(-Y_MAX, Y_MAX));
  targetPosition = orignalPosition + Vec3{dx, dy, 0.0f};
}

void CloudFloat::Update() {
  ++frameIndex;
  const Vec3 p = gameObject()->localPosition();
  // Half a percent of the remaining way per frame: 100 units away gives a move of 0.5, then
  // slightly less, so the cloud slows as it gets near.
  moveAmt = (targetPosition - p) * 0.005f;
  if (frameIndex % FLOAT_FRAME_COUNT != 1) gameObject()->SetLocalPosition(p + moveAmt);
  if (frameIndex % FLOAT_FRAME_COUNT == 0) NewTarget();
}

// ---- GameBackgroundSpriteMove ----

void GameBackgroundSpriteMove::Start() { _sprite = GetComponent<platform::Sprite>(); }

// Turns after the limit is passed, so y can overshoot by up to one step. Working on references
// lets NextUpdateIn run it on copies.
void GameBackgroundSpriteMove::Move(float& y, bool& up) {
  const float step = SPRITE_MOVE_SPEED * platform::Time::DeltaTime();
  if (up) {
    y += step;
    if (y > SPRITE_MOVE_MAX) up = false;
  } else {
    y -= step;
    if (y < -SPRITE_MOVE_MAX) up = true;
  }
}

void GameBackgroundSpriteMove::Update() {
  const std::int64_t now = gameObject()->scene().frameCount();
  // Last run in frame 10 and now in 15 means 4 missed, so the loop below makes 5 moves, all with
  // the present frame time.
  const std::int64_t missed = _lastFrame >= 0 ? now - _lastFrame - 1 : 0;
  _lastFrame = now;
  Vec3 p = gameObject()->localPosition();
  for (std::int64_t i = 0; i <= missed; ++i) Move(p.y, _spriteMoveFlag);
  gameObject()->SetLocalPosition(p);
}

// Gives the seconds this object can go without an Update, 0 meaning none. Out of sight, it plays
// the moves ahead until the picture comes within reach.
double GameBackgroundSpriteMove::NextUpdateIn() const {
  const platform::GameObject* self = gameObject();
  if (self->scene().Seen(self)) return 0.0;
  // Half the screen and half the picture, in the parent's units, with room
  // to spare; the parents' offsets up to the UI root.
  float parentY = 0.0f;
  for (const platform::GameObject* o = self->parent(); o != nullptr && o->name() != "UI2DRoot";
       o = o->parent())
    parentY += o->localPosition().y;
  const float height = _sprite ? _sprite->height * std::abs(self->localScale().y) : 0.0f;
  const float reach = 0.5f * MyUIRoot::UICameraSize() *
                          static_cast<float>(platform::Input::ScreenHeight()) +
                      0.5f * height + 64.0f;
  float y = self->localPosition().y;
  bool up = _spriteMoveFlag;
  constexpr int kLookAheadFrames = 3600;
  const float step = platform::Time::DeltaTime();
  Course& c = _course;
  // The look-ahead is repeated only when one of its inputs changed; otherwise the stored count of
  // moves still holds.
  if (c.y != y || c.up != up || c.parentY != parentY || c.reach != reach || c.step != step) {
    c = {y, parentY, reach, step, up, 0};
    for (; c.moves < kLookAheadFrames && std::abs(y + parentY) > reach; ++c.moves) Move(y, up);
  }
  const int moves = c.moves;
  // The frame of the move that brings it in runs; counted from the last
  // frame run, as those since then were left out.
  const std::int64_t since = _lastFrame >= 0 ? self->scene().frameCount() - _lastFrame - 1 : 0;
  // With 121 moves needed and 20 frames already skipped, 100 stay quiet, about 1.67 seconds at 60
  // frames a second.
  const std::int64_t quiet = std::max(moves - 1, 0) - since;
  return quiet > 0 ? static_cast<double>(quiet) / 60.0 : 0.0;
}

// ---- rotations ----

void RotateMyself::Update() {
  Vec3 e = gameObject()->localEulerAngles();
  e.z -= static_cast<float>(speed) * platform::Time::DeltaTime();
  gameObject()->SetLocalEulerAngles(e);
}

// Increases the y angle, whereas RotateMyself decreases z.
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
  // An older label being destroyed must not clear a newer one's entry.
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
  // Tested before moving, so an overshoot lasts until the next Update puts the parent exactly on
  // the level.
  if (p.y > scrollYLevel) {
    p.y = scrollYLevel;
    parent->SetLocalPosition(p);
    scrolling = false;
    return;
  }
  p.y += scrollSpeed * platform::Time::DeltaTime();
  parent->SetLocalPosition(p);
  // The clip moves down as far as the parent has moved up, which keeps the visible window in place
  // while the text passes through.
  if (_panel) _panel->clipRange.y = _origClipY - (p.y - _panelOrigPosition.y);
}

// ---- FpsDisplayOnLabel ----

void FpsDisplayOnLabel::Start() {
  _label = GetComponent<platform::Label>();
  timeleft = updateInterval;
}

void FpsDisplayOnLabel::Update() {
  const float dt = platform::Time::DeltaTime();
  // A frame without elapsed time would divide by zero below.
  if (dt <= 0.0f) return;
  timeleft -= dt;
  accum += platform::Time::TimeScale() / dt;
  frames += 1.0f;
  if (timeleft > 0.0f) return;
  std::ostringstream text;
  // The mean of the single rates: frames of 0.01 and 0.03 seconds at normal speed show about 66.7,
  // not 50.
  text << "fps:" << accum / frames;
  if (_label) _label->text = text.str();
  timeleft = updateInterval;
  accum = 0.0f;
  frames = 0.0f;
}

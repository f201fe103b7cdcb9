#include "ui/game/GameMessage.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/widgets/Label.h"
#include "ui/game/GameTipManager.h"

GameMessage* GameMessage::_instance = nullptr;

GameMessage::~GameMessage() {
  if (_instance == this) _instance = nullptr;
}

void GameMessage::OnEnable() {
  _lastFrame = -1;
  if (_enabledOnce) return;
  _enabledOnce = true;
  _instance = this;
  _label = GetComponent<platform::Label>();
  _random.Seed(platform::Random::Current().SeedValue() ^ 0x7469707300ull);
}

void GameMessage::ShowMessage(const std::string& s) {
  if (!_label) return;
  _label->SetAlpha(1.0f);
  _frameIndex = 0;
  _label->text = s;
}

void GameMessage::Clear() {
  if (_label) _label->text.clear();
}

bool GameMessage::HitRandom() { return _random.Range(0, 300) == 5; }

void GameMessage::OnDisable() { _lastFrame = -1; }

namespace {
// How far ahead the roll for a tip is looked at.
constexpr int kLookAheadFrames = 600;
constexpr int kCountFrames = 80;
}  // namespace

double GameMessage::NextUpdateIn() const {
  if (!_label) return kAtRest;
  // Frames counted from the one after the last run; those since then were
  // left out and are caught up first.
  int due = 0;
  if (_frameIndex <= kCountFrames) due = kCountFrames + 1 - _frameIndex;
  float alpha = _label->alpha();
  // A fade nobody can see (under a window's cover) needs no frames of its
  // own: its steps are caught up with the others.
  if (alpha > 0.0f && !gameObject()->scene().Seen(gameObject())) {
    while (alpha > 0.0f) {
      alpha = std::max(0.0f, alpha - 0.01f);
      ++due;
    }
  }
  if (alpha > 0.0f) {
    // After the count the label fades, frame by frame.
  } else {
    platform::Random ahead = _random;
    while (due < kLookAheadFrames && ahead.Range(0, 300) != 5) ++due;
  }
  const std::int64_t left =
      _lastFrame >= 0 ? gameObject()->scene().frameCount() - _lastFrame - 1 : 0;
  return left >= due ? 0.0 : static_cast<double>(due - left) / 60.0;
}

void GameMessage::Update() {
  const std::int64_t now = gameObject()->scene().frameCount();
  const std::int64_t missed = _lastFrame >= 0 ? now - _lastFrame - 1 : 0;
  _lastFrame = now;
  for (std::int64_t i = 0; i < missed; ++i) Step();
  Step();
}

void GameMessage::Step() {
  if (!_label) return;
  if (_frameIndex <= kCountFrames) {
    ++_frameIndex;
    return;
  }
  if (_label->alpha() > 0.0f) {
    _label->SetAlpha(std::max(0.0f, _label->alpha() - 0.01f));
    return;
  }
  if (HitRandom()) ShowMessage(GameTipManager::GetInstance()->GetRandomTip());
}

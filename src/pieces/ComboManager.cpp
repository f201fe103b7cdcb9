/*
 * Keeps one run counter for successive actions, timed from the last action by the scene clock.
 * Action() raises or restarts the run and pays for it. Nothing here drains the bar on a timer:
 * GetCombo() has to be polled for that and for the run to expire.
 */
#include "pieces/ComboManager.h"

#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/widgets/Sprite.h"
#include "ui/game/GameView.h"

namespace {
std::unique_ptr<ComboManager>& Slot() {
  static std::unique_ptr<ComboManager> instance;
  return instance;
}
}  // namespace

struct ComboManager::Bar {
  platform::Ref<platform::Sprite> sprite;
};

ComboManager* ComboManager::GetInstance() {
  if (!Slot()) Slot() = std::make_unique<ComboManager>();
  return Slot().get();
}

void ComboManager::ResetInstance() { Slot().reset(); }

double ComboManager::NowMs() const { return platform::Time::TimeSinceStart() * 1000.0; }

void ComboManager::SetComboBar(platform::Sprite* bar) {
  if (!_bar) _bar = std::make_shared<Bar>();
  _bar->sprite = bar;
}

void ComboManager::SetBar(float fill) {
  if (_bar && _bar->sprite) _bar->sprite->fillAmount = fill;
}

void ComboManager::Action() {
  const double now = NowMs();
  // The first action of a run leaves the count at 0 and adds 0; a second within 3000 ms makes it 1
  // and adds 10, a third adds 20.
  if (now - _lastMs <= COMBO_GAP_MS)
    ++_combo;
  else
    _combo = 0;
  _lastMs = now;
  SetBar(1.0f);
  if (GameView* view = GameView::GetInstance()) view->AddScoreByCombo(_combo * 10);
}

int ComboManager::GetCombo() {
  const double elapsed = NowMs() - _lastMs;
  if (elapsed > COMBO_GAP_MS) {
    _combo = 0;
    SetBar(0.0f);
  } else {
    // At 1500 ms after the last action the bar stands at 0.5.
    SetBar(static_cast<float>(1.0 - elapsed / COMBO_GAP_MS));
  }
  return _combo;
}

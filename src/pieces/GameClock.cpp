/*
 * Turns elapsed milliseconds and a limit in seconds into a fill amount, a label text and a warning
 * sound. Both update calls go through Show; only UpdateTime goes on to the warning. What was last
 * shown and last warned about is remembered, so calls within the same second do no repeated work.
 */
#include "pieces/GameClock.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "sound/MusicManager.h"

GameClock* GameClock::_instance = nullptr;

GameClock::~GameClock() {
  // Only the registered clock clears the pointer, so destroying an older clock leaves a newer one
  // registered.
  if (_instance == this) _instance = nullptr;
}

void GameClock::Start(platform::GameObject* object) {
  _instance = this;
  if (object != nullptr) {
    if (platform::GameObject* child = object->FindChild("Label"))
      _timeLabel = child->GetComponent<platform::Label>();
    _slider = object->GetComponent<platform::Slider>();
  }
  if (_timeLabel) _timeLabel->text = "0";
  // Forgetting the label makes the next Show write the time over the "0", even if the seconds
  // match.
  _shownLabel.reset();
  _lastSecond = 60;
}

int GameClock::RemainingSeconds(double mSecs, int totalTime) {
  // Elapsed time is rounded down: with a limit of 90, 1500 ms count as 1 second and leave 89.
  return totalTime - static_cast<int>(std::floor(mSecs / 1000.0));
}

std::string GameClock::FormatTime(int remaining) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", remaining / 60, remaining % 60);
  return text;
}

void GameClock::Show(double mSecs, int totalTime) {
  _ms = static_cast<std::int64_t>(mSecs);
  _limit = totalTime;
  if (_fillSprite && totalTime > 0)
    _fillSprite->fillAmount = static_cast<float>(mSecs / (totalTime * 1000.0));
  platform::Label* label = _timeLabel.get();
  if (label == nullptr) return;
  const int remaining = RemainingSeconds(mSecs, totalTime);
  // The label is compared too, so a replaced label gets its text at once.
  if (label == _shownLabel.get() && remaining == _shownSeconds) return;
  label->text = FormatTime(remaining);
  _shownLabel = label;
  _shownSeconds = remaining;
}

void GameClock::UpdateTime(double mSecs, int totalTime) {
  Show(mSecs, totalTime);
  const int r = RemainingSeconds(mSecs, totalTime);
  // Many frames share one second; the remembered value lets each second through once. The starting
  // 60 lies above the warning range, so the first second inside it counts as new.
  if (r > WARNING_SECONDS || r == _lastSecond) return;
  _lastSecond = r;
  // Every other second, down to 2; the last second is left quiet.
  if (r % 2 == 0 && r != 0) {
    if (MusicManager* music = MusicManager::GetInstance())
      music->PlaySE(MusicManager::SE_CLIP_WARNING, 100, 2);
  }
}

void GameClock::UpdateTimeEx(double mSecs, int totalTime) { Show(mSecs, totalTime); }

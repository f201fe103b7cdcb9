#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class Label;
class Slider;
class Sprite;
}  // namespace platform

// The stage clock shown on the top banner: a sprite that fills as the time
// passes and the time left as "mm:ss". It keeps no time of its own; the
// board hands it the elapsed milliseconds and the limit each frame.
class GameClock {
 public:
  // The last seconds of a stage, in which every other second warns.
  static constexpr int WARNING_SECONDS = 30;

  virtual ~GameClock();

  static GameClock* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }
  // Registers the clock; with its object, finds the label of the child
  // "Label" and the object's own slider.
  void Start(platform::GameObject* object = nullptr);

  // The running clock during play: fill, label and the last seconds' warning.
  virtual void UpdateTime(double mSecs, int totalTime);
  // The clock as the time bonus runs it forward: fill and label only.
  virtual void UpdateTimeEx(double mSecs, int totalTime);

  // Whole seconds left, as the label shows them.
  static int RemainingSeconds(double mSecs, int totalTime);
  // Minutes and seconds, each at least two digits: "04:05".
  static std::string FormatTime(int remaining);

  std::int64_t ShownMillis() const { return _ms; }
  int ShownLimit() const { return _limit; }
  int LastSecond() const { return _lastSecond; }

  platform::Ref<platform::Sprite> _fillSprite;
  // Looked up at start; the fill sprite does the showing.
  platform::Ref<platform::Slider> _slider;
  platform::Ref<platform::Label> _timeLabel;
  int _lastSecond = 60;

 private:
  void Show(double mSecs, int totalTime);

  static GameClock* _instance;
  std::int64_t _ms = 0;
  int _limit = 0;
  // The seconds last written to which label: the text changes once a second.
  platform::Ref<platform::Label> _shownLabel;
  int _shownSeconds = 0;
};

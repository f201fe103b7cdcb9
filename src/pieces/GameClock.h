#pragma once

#include <cstdint>

// The stage clock shown on the top banner. The board hands it the elapsed
// milliseconds and the limit each frame.
class GameClock {
 public:
  virtual ~GameClock();

  static GameClock* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() { instance_ = this; }

  // The running clock during play.
  virtual void UpdateTime(std::int64_t ms, int limitSeconds) {
    _ms = ms;
    _limit = limitSeconds;
  }
  // The clock as the time bonus runs it forward.
  virtual void UpdateTimeEx(std::int64_t ms, int limitSeconds) { UpdateTime(ms, limitSeconds); }

  std::int64_t ShownMillis() const { return _ms; }
  int ShownLimit() const { return _limit; }

 private:
  static GameClock* instance_;
  std::int64_t _ms = 0;
  int _limit = 0;
};

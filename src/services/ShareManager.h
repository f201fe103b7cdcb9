#pragma once

#include <chrono>
#include <string>

#include "platform/scene/Behaviour.h"

// The daily share and the free continue it wins: once per calendar day a
// share opens a 30-minute window in which a failed or restarted stage goes
// on without coins. Both clocks are stored, as ISO-8601 UTC text, so they
// hold across restarts; a clock set back before a stored time opens
// nothing.
class ShareManager : public platform::Behaviour {
 public:
  using time_point = std::chrono::system_clock::time_point;

  static constexpr int FREE_CONTINUE_REWARD_TIME = 30;  // minutes
  static constexpr const char* DAILY_SHARE_TIME_PREFIX = "DailyShareTimePrefix";
  static constexpr const char* FREE_CONTINUE_TIME_PREFIX = "FreeContinueTimePrefix";

  ~ShareManager() override;

  static ShareManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() override;
  void Update() override;
  // Its countdowns show whole seconds.
  double NextUpdateIn() const override;
  void OnDestroy() override;

  bool IsShareReady() const { return isShareReady; }
  bool IsFreeContinue() const { return isFreeContinue; }
  std::string GetLeftTimeString() const;
  std::string GetFreeContinueTimeString() const;

  void ShareDailyLife();
  void StartFreeContinue();
  void UpdateShareTime();
  void ReadTimeRecord();
  void ResetTimeRecord();

  // Brings the flags and countdowns up to the clock (each frame).
  void Refresh();

  // A stored time; 1 January 2000 00:00 UTC when absent, empty or not a
  // time this game wrote.
  static time_point ReadTime(const std::string& key);
  static void WriteTime(const std::string& key, time_point t);
  static time_point DefaultTime();

  bool isShareReady = false;
  bool isFreeContinue = false;
  time_point shareTime;
  time_point freeContinueStartTime;
  int nextTimeH = 0, nextTimeM = 0, nextTimeS = 0;
  int nextFREECTimeH = 0, nextFREECTimeM = 0, nextFREECTimeS = 0;

 private:
  static ShareManager* instance_;
};

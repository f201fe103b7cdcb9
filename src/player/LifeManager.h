#pragma once

#include <chrono>
#include <string>

#include "platform/scene/Behaviour.h"

// The player's lives: a maximum, the count, and the moment from which the next
// life is counted. One life comes back per full hour below the maximum, also
// across restarts and while the game is in the background.
class LifeManager : public platform::Behaviour {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr int LIFE_GROW_TIME_MINUTE = 60;
  static constexpr const char* LIFE_MAX_COUNT_RECORD = "LifeMaxCountRecord";
  static constexpr const char* LIFE_COUNT_RECORD = "LifeCountRecord";
  static constexpr const char* NO_LIFE_LIMIT_RECORD = "NoLifeLimitRecord";
  static constexpr const char* LAST_LIFE_TIME_RECORD = "LastLifeTimeRecord";

  LifeManager() = default;
  ~LifeManager() override;
  LifeManager(const LifeManager&) = delete;
  LifeManager& operator=(const LifeManager&) = delete;

  // Nothing before the scene object has started.
  static LifeManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }

  void Start() override;
  void Update() override;
  // Nothing while the lives are full; else the refill countdown changes
  // once a second.
  double NextUpdateIn() const override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void ReadRecords();
  bool LifeFull() const { return currentLives >= maxLivesCount; }
  int CurrentLives() const { return currentLives; }
  int MaxLives() const { return maxLivesCount; }
  void UseLife();
  void AddLife();
  void EnableNoLifeLimit();
  std::string GetTimeSinceLastGame();
  void GetTimeSinceLastGame(int& minutes, int& seconds);
  void SetLifeFullLocalNotification() {}
  void ExpandMaxLivesTo(int t);

  // Text form of the stored time; exposed for tests of old records.
  static std::string FormatTime(TimePoint t);
  static bool ParseTime(const std::string& text, TimePoint& out);

  int maxLivesCount = 0;
  int currentLives = 0;
  int noLifeLimit = 0;
  TimePoint lastLifeTime{};
  TimePoint currentTime{};

 private:
  // Seconds from lastLifeTime to now. A clock set back before lastLifeTime
  // counts as no time passed, and the refill counts from the new now.
  long long SecondsSinceLastLife();
  void WriteInt(const char* key, int v);
  void WriteLastLifeTime();

  static LifeManager* instance_;
};

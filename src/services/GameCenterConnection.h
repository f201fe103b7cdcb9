#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/services/GamesService.h"

// Sign-in to the platform's games service, achievement progress and its
// screens. The desktop has no such service: sign-in fails, and what needs it
// does nothing.
class GameCenterConnection : public platform::Behaviour {
 public:
  ~GameCenterConnection() override;

  static GameCenterConnection* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() override;
  void OnDestroy() override;

  void InitGameCenter();
  void ReportProgress(const std::string& achievementId, double progress);
  void ShowAchievements();
  void HandleAuthenticatedShowLeaderboard(bool success);
  void ReportScore(const std::string& leaderboardId, std::int64_t score);
  void ShowLeaderboard();
  void HandleAuthenticatedReportScore(bool success);
  void HandleScoreReported(bool success);

  // The service used; the desktop's none unless replaced.
  std::shared_ptr<platform::GamesService> service = std::make_shared<platform::GamesService>();

 private:
  std::string _leaderBoardID;
  std::int64_t _score = 0;
  static GameCenterConnection* instance_;
};

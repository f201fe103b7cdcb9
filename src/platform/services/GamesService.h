#pragma once

#include <functional>
#include <string>

namespace platform {

// The platform's games service (sign-in, achievements, leaderboards). The
// desktop has none: sign-in answers false and nothing is shown.
class GamesService {
 public:
  using Done = std::function<void(bool success)>;

  virtual ~GamesService() = default;
  virtual void Authenticate(Done done) {
    if (done) done(false);
  }
  virtual bool IsAuthenticated() const { return false; }
  virtual void ReportProgress(const std::string& /*achievementId*/, double /*progress*/,
                              Done done) {
    if (done) done(false);
  }
  virtual void ShowAchievements() {}
  virtual void ShowLeaderboard() {}
};

}  // namespace platform

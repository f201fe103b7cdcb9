/*
 * Signs in to the games service when started and passes achievement calls on to it. Results come
 * back through callbacks that write to the log. Progress reports and the achievements screen need
 * a signed-in player and are otherwise skipped without a message.
 */
#include "services/GameCenterConnection.h"

#include "platform/services/Log.h"

GameCenterConnection* GameCenterConnection::instance_ = nullptr;

namespace {

void Log(const std::string& text) { platform::Log::Write("***", text); }

std::string Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

// Leaves the pointer alone when another instance has taken it over.
GameCenterConnection::~GameCenterConnection() {
  if (instance_ == this) instance_ = nullptr;
}

void GameCenterConnection::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void GameCenterConnection::Start() {
  instance_ = this;
  InitGameCenter();
}

void GameCenterConnection::InitGameCenter() {
  Log("InitGameCenter: start = ");
  // The callback captures nothing, so it does not depend on this object still existing when the
  // answer comes.
  service->Authenticate(
      [](bool success) { Log("HandleAuthenticated: success = " + Bool(success)); });
}

void GameCenterConnection::ReportProgress(const std::string& achievementId, double progress) {
  // Progress reported before sign-in is dropped, not kept for later.
  if (!service->IsAuthenticated()) return;
  service->ReportProgress(achievementId, progress, [](bool success) {
    Log("HandleProgressReported: success = " + Bool(success));
  });
}

void GameCenterConnection::ShowAchievements() {
  if (service->IsAuthenticated()) service->ShowAchievements();
}

void GameCenterConnection::HandleAuthenticatedShowLeaderboard(bool success) {
  if (success) service->ShowLeaderboard();
}

void GameCenterConnection::ReportScore(const std::string&, std::int64_t) {}

void GameCenterConnection::ShowLeaderboard() {}

void GameCenterConnection::HandleAuthenticatedReportScore(bool) {}

void GameCenterConnection::HandleScoreReported(bool success) {
  Log("HandleScoreReported: success = " + Bool(success));
}

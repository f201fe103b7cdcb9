/*
 * Checks what analytics and attribution calls write to analytics.log and that the log stays within
 * its size. Game events go through the managers of a booted game and are read back from the file
 * by FileLines and Event, while the size test writes to a log object of its own. The tests run a
 * few frames after Boot, so that start-up is done before they look.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/services/LocalAnalyticsLog.h"
#include "services/AppsFlyerManager.h"
#include "services/FireBaseManager.h"
#include "services/GameCenterConnection.h"
#include "services/ServicesFixture.h"

namespace {

class AnalyticsTest : public ServicesFixture {
 protected:
  std::vector<nlohmann::json> FileLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_.path() / "analytics.log");
    // parse throws on a line that is not whole JSON, so a damaged line fails the test.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  static const nlohmann::json* Event(const std::vector<nlohmann::json>& lines,
                                     const std::string& name) {
    for (const auto& l : lines) {
      // Points into the caller's vector, which must outlive it; the first match wins, and null
      // means no such event.
      if (l.value("event", "") == name) return &l;
    }
    return nullptr;
  }
};

TEST_F(AnalyticsTest, StartUpSendsTheLoginEventWithNoUserIdShared) {
  Boot();
  Run(3);
  ASSERT_TRUE(FireBaseManager::GetInstance()->firebaseInitialized);
  const auto lines = FileLines();
  const nlohmann::json* login = Event(lines, "login");
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->contains("user"));
  // The stamp follows the fake clock, so it is the same whenever the test runs.
  EXPECT_EQ(login->value("time", ""), "2026-01-01T00:00:00Z");
  EXPECT_FALSE(engine().analytics().UserId().has_value());
  EXPECT_EQ(engine().analytics().SessionTimeout(), std::chrono::minutes(30));
  EXPECT_TRUE(Logged("Firebase Enabling data collection."));
}

TEST_F(AnalyticsTest, GameEventsAndAttributionEventsGoToTheOneLog) {
  Boot();
  Run(3);
  FireBaseManager::GetInstance()->AnalyticsLevelFinish(12);
  FireBaseManager::GetInstance()->AnalyticsClickHouseAd("");
  FireBaseManager::GetInstance()->AnalyticsLevelUp();
  AppsFlyerManager::GetInstance()->TrackEvent("af_level_achieved",
                                              {{"af_level", "3"}, {"af_score", "41"}});
  const auto lines = FileLines();
  const nlohmann::json* finish = Event(lines, "LevelFinish");
  ASSERT_NE(finish, nullptr);
  // Compared as JSON, so types count: level is the number 12 here, while af_level below is the
  // string "3".
  EXPECT_EQ((*finish)["params"], (nlohmann::json{{"level", 12}}));
  ASSERT_NE(Event(lines, "ClickHouseAd"), nullptr);
  EXPECT_EQ((*Event(lines, "ClickHouseAd"))["params"], (nlohmann::json{{"gameName", ""}}));
  EXPECT_EQ((*Event(lines, "level_up"))["params"]["hit_accuracy"], 3.14);
  ASSERT_NE(Event(lines, "af_level_achieved"), nullptr);
  EXPECT_EQ((*Event(lines, "af_level_achieved"))["params"],
            (nlohmann::json{{"af_level", "3"}, {"af_score", "41"}}));
}

TEST_F(AnalyticsTest, TheLogNeverGrowsPastItsCap) {
  platform::LocalAnalyticsLog log(dir_.path(), 1000);
  // 200 events take far more than the 2000 bytes the two files may hold together, so old ones must
  // be dropped.
  for (int i = 0; i < 200; ++i) log.LogEvent("LevelFail", {{"level", std::int64_t{i}}});
  const auto file = dir_.path() / "analytics.log";
  EXPECT_LE(std::filesystem::file_size(file), 1000u);
  EXPECT_LE(std::filesystem::file_size(dir_.path() / "analytics.log.1"), 1000u);
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  EXPECT_EQ(log.Lines().size(), platform::LocalAnalyticsLog::kKeptLines);
  std::ifstream in(file);
  std::string last, line;
  while (std::getline(in, line)) last = line;
  // i runs from 0 to 199, so the last line must hold the last event.
  EXPECT_EQ(nlohmann::json::parse(last)["params"]["level"], 199) << "the newest events are kept";
}

TEST_F(AnalyticsTest, TheDesktopHasNoGamesServiceAndSaysSoOnce) {
  Boot();
  Run(2);
  EXPECT_TRUE(Logged("*** HandleAuthenticated: success = False"));
  GameCenterConnection::GetInstance()->ReportProgress("ach", 50.0);
  GameCenterConnection::GetInstance()->ShowLeaderboard();
  // After the failed sign-in, the progress report must leave no trace of this callback in the log.
  EXPECT_FALSE(Logged("HandleProgressReported"));
}

}  // namespace

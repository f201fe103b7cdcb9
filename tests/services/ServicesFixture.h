#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/services/Clock.h"
#include "support/FakeHttpsService.h"
#include "support/TempDir.h"
#include "support/TestCertificate.h"

class FacebookLeaderboardPannel;

// The whole game over a data folder of its own, with a fake clock and two
// fake HTTPS services on 127.0.0.1: the data server and the Graph API with
// its device-login endpoints. The Graph fake answers a login, a profile,
// friends, scores and pictures unless a test says otherwise. Restart()
// throws the game away and starts another on the same folder, as a new run
// of the program would. Nothing here leaves the loopback.
class ServicesFixture : public ::testing::Test {
 public:
  // A small PNG of w x h.
  static std::string Png(int w, int h);

 protected:
  static constexpr const char* kAppId = "4242";
  static constexpr const char* kClientToken = "CLIENT-SECRET-7";
  static constexpr const char* kAccessToken = "USER-TOKEN-Q9Z";
  static constexpr const char* kMyId = "1001";
  static constexpr const char* kDataPath = "/DataServer/app.php";

  ServicesFixture();
  void SetUp() override;
  void TearDown() override;

  // Builds the game scene; with scene false only the engine (for tests
  // that add their own objects).
  void Boot(bool scene = true);
  void Restart(bool scene = true);
  void Shutdown();

  platform::Engine& engine() { return game_->engine(); }
  platform::HeadlessRunner& runner() { return *runner_; }
  void Run(int frames);
  // Steps frames until pred holds, letting the network answer (a request
  // in flight takes real time); false after maxFrames.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000);
  // Frames for every request in flight to be answered and delivered.
  bool Settle(int maxFrames = 3000);

  // Stores a logged-in player (token, id) as a previous run would have.
  void PlantLogin(const std::string& id = kMyId);
  // Highest stage and coins as a previous run left them.
  void PlantProgress(int highest, int coins);
  void PlantString(const std::string& key, const std::string& value);

  // Logs in through the device login, as the player would; true once in.
  bool LogIn();
  FacebookLeaderboardPannel* Panel();

  std::string SettingsFileBytes() const;
  std::string LogText() const;
  bool Logged(const std::string& part) const;
  bool WarningShown(const std::string& text) const;
  std::string DialogText() const;

  // The Graph fake's status replies, in turn; the last repeats.
  std::vector<testing_support::FakeReply> loginStatus;
  std::string myScoreReply;
  std::string friendsReply;
  std::string scoresReply;

  testing_support::TempDir dir_;
  testing_support::TestCertificate certificate_;
  testing_support::FakeHttpsService data_;
  testing_support::FakeHttpsService graph_;
  std::map<std::string, std::string> services_;
  platform::FakeClock clock_;
  std::vector<std::string> log_;
  std::vector<std::string> opened_;  // addresses the game opened in the browser
  long httpTimeoutMs_ = 30000;

  static testing_support::FakeReply Json(const std::string& body, int status = 200);
  static testing_support::FakeReply Pending();

 private:
  void InstallGraphDefaults();
  std::unique_ptr<Game> game_;
  std::unique_ptr<platform::HeadlessRunner> runner_;
  std::size_t statusIndex_ = 0;
  std::string oldTz_;
  bool hadTz_ = false;
};

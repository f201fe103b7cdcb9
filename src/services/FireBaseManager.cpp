/*
 * Turns game events into analytics events and writes a log line for them. Start launches a
 * coroutine that looks for the client one frame later and, when it finds one, configures it and
 * sends the login event. The event methods share Send, which looks the client up again on each
 * call and does not consult firebaseInitialized.
 */
#include "services/FireBaseManager.h"

#include "platform/services/AnalyticsClient.h"
#include "platform/services/Log.h"

using platform::AnalyticsClient;

FireBaseManager* FireBaseManager::instance_ = nullptr;

namespace {

void Log(const std::string& text) { platform::Log::Write("Firebase", text); }

// Without a client the event is dropped, neither queued nor retried; the caller's log line is
// still written.
void Send(const std::string& name, const std::vector<AnalyticsClient::Param>& params) {
  if (AnalyticsClient* client = AnalyticsClient::Current()) client->LogEvent(name, params);
}

}  // namespace

// A newer instance may already have registered itself, so the pointer is cleared only if it is
// this one.
FireBaseManager::~FireBaseManager() {
  if (instance_ == this) instance_ = nullptr;
}

void FireBaseManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void FireBaseManager::Start() {
  instance_ = this;
  StartCoroutine(CheckDependencies());
}

// Runs as a coroutine so that Start returns at once; dependencyStatus keeps its initial
// UnavailableOther until the wait is over.
platform::Routine FireBaseManager::CheckDependencies() {
  // The client answers its dependency check in a later frame.
  co_await platform::WaitFrames(1);
  dependencyStatus = AnalyticsClient::Current() != nullptr ? DependencyStatus::Available
                                                           : DependencyStatus::UnavailableOther;
  if (dependencyStatus != DependencyStatus::Available) {
    Log("Could not resolve all Firebase dependencies: UnavailableOther");
    co_return;
  }
  InitializeFirebase();
}

// Uses the client without a null test, so it may be called only after CheckDependencies has found
// one. No wait lies between that check and this call.
void FireBaseManager::InitializeFirebase() {
  Log("Enabling data collection.");
  AnalyticsClient* client = AnalyticsClient::Current();
  client->SetCollectionEnabled(true);
  client->SetUserProperty(USER_PROPERTY_SIGN_UP_METHOD, "Google");
  // No user id: one fixed id for every player would merge them all.
  client->SetUserId(std::nullopt);
  client->SetSessionTimeout(std::chrono::minutes(SESSION_TIMEOUT_MINUTES));
  firebaseInitialized = true;
  // Comes last, so the login event is sent with collection, user property and session timeout
  // already set.
  AnalyticsLogin();
}

void FireBaseManager::AnalyticsLogin() {
  Log("Logging a login event.");
  Log(std::string("parameters: ") + PARAM_LEVEL + ", " + PARAM_CHARACTER + ", " + PARAM_SCORE +
      ", " + USER_PROPERTY_SIGN_UP_METHOD);
  Send(EVENT_LOGIN, {});
}

void FireBaseManager::AnalyticsLevelFinish(int level) {
  Log("AnalyticsLevelFinish level=" + std::to_string(level));
  // Counts are widened to std::int64_t, the integer type these events use for their parameters.
  Send("LevelFinish", {{"level", std::int64_t{level}}});
}

void FireBaseManager::AnalyticsLevelFail(int level) {
  Log("AnalyticsLevelFail level=" + std::to_string(level));
  Send("LevelFail", {{"level", std::int64_t{level}}});
}

void FireBaseManager::AnalyticsScore(int score) {
  Log("AnalyticsScore score=" + std::to_string(score));
  Send(EVENT_POST_SCORE, {{PARAM_SCORE, std::int64_t{score}}});
}

void FireBaseManager::AnalyticsPurchaseFinish(int dollar) {
  Log("AnalyticsPurchaseFinish usd=" + std::to_string(dollar));
  Send(EVENT_PURCHASE, {{"usd", std::int64_t{dollar}}});
}

void FireBaseManager::AnalyticsGetReward(int coinsNum) {
  Log("AnalyticsGetReward coins=" + std::to_string(coinsNum));
  Send(EVENT_EARN_VIRTUAL_CURRENCY, {{"coins", std::int64_t{coinsNum}}});
}

void FireBaseManager::AnalyticsClickHouseAd(const std::string& gameName) {
  Log("AnalyticsClickHouseAd");
  Send("ClickHouseAd", {{"gameName", gameName}});
}

void FireBaseManager::AnalyticsLevelUp() {
  Log("AnalyticsLevelUp");
  Send(EVENT_LEVEL_UP, {{PARAM_LEVEL, std::int64_t{5}},
                        {PARAM_CHARACTER, std::string("mrspoon")},
                        {"hit_accuracy", 3.14}});
}

#pragma once

#include <string>

#include "platform/motion/Routine.h"
#include "platform/scene/Behaviour.h"

// The analytics service: one operation per game event. It starts the
// platform's analytics client once the client reports it is available and
// sends the login event; no user id is set, so no two players share one.
class FireBaseManager : public platform::Behaviour {
 public:
  enum class DependencyStatus { Available, UnavailableOther };

  // The analytics service's predefined names.
  static constexpr const char* EVENT_LOGIN = "login";
  static constexpr const char* EVENT_POST_SCORE = "post_score";
  static constexpr const char* EVENT_PURCHASE = "purchase";
  static constexpr const char* EVENT_EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
  static constexpr const char* EVENT_LEVEL_UP = "level_up";
  static constexpr const char* PARAM_SCORE = "score";
  static constexpr const char* PARAM_LEVEL = "level";
  static constexpr const char* PARAM_CHARACTER = "character";
  static constexpr const char* USER_PROPERTY_SIGN_UP_METHOD = "sign_up_method";
  static constexpr int SESSION_TIMEOUT_MINUTES = 30;

  ~FireBaseManager() override;

  static FireBaseManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() override;
  void OnDestroy() override;

  void AnalyticsLogin();
  void AnalyticsLevelFinish(int level);
  void AnalyticsLevelFail(int level);
  void AnalyticsScore(int score);
  void AnalyticsPurchaseFinish(int dollar);
  void AnalyticsGetReward(int coinsNum);
  void AnalyticsClickHouseAd(const std::string& gameName);
  void AnalyticsLevelUp();

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool firebaseInitialized = false;

 private:
  platform::Routine CheckDependencies();
  void InitializeFirebase();
  static FireBaseManager* instance_;
};

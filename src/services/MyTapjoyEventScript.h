#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Behaviour.h"
#include "services/OfferWallService.h"

// Keeps the offer wall's placement loaded, shows it on request, and turns
// the currency the service credits into coins. Coins are granted only for
// what the service confirms it spent; while a spend is on its way no other
// spend starts and the balance is not asked for, so a slow or repeated
// answer never pays twice.
class MyTapjoyEventScript : public platform::Behaviour {
 public:
  static constexpr int QUERY_TAPJOY_CONNECT_FRAME_GAP = 180;
  static constexpr int CURRENCY_QUERY_FRAME_GAP = 360;
  static constexpr const char* PLACEMENT = "OfferWallPlacement";
  static constexpr const char* LOADING = "Offer list is still loading. Try later.";

  ~MyTapjoyEventScript() override;
  static MyTapjoyEventScript* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The queries fall on their gaps' frames; those between only count, so
  // they are left out and counted when the next runs.
  double NextUpdateIn() const override;
  void OnDestroy() override;

  void RequestOfferwall();
  void ShowOfferWall();

  // What the service answers (also reached through the listener).
  void OnBalance(const std::string& currency, int balance);
  void OnSpent(const std::string& currency, int spent, int balance);
  void OnSpendFailed(const std::string& error);

  bool SpendInFlight() const { return _spendInFlight; }
  int frameIndex = 0;
  bool placementMade = false;

 private:
  void Register();
  void AskBalance();
  std::int64_t lastFrame_ = -1;  // the frame Update last ran in, -1 while off
  static MyTapjoyEventScript* instance_;
  OfferWallService::Listener listener_;
  bool registered_ = false;
  bool _spendInFlight = false;
  int _spendAmount = 0;
};

// The free-coins window's offer-wall button.
class MyTapjoyOfferwallButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Opens the coin store.
class AddCoinsButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Asks the store connection for its products (which does nothing).
class ObtainCornsButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

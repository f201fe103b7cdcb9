/*
 * Stands in for the ad and offer-wall services so that tests can drive them without a network.
 * Each fake notes the calls it gets in public vectors, strings or counters, and its public flags
 * decide what it answers. Replies come either inside the call, as in FakeActivity, or later, when
 * the test runs a kept callback or sends a result to the listener.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/AdBannerManager.h"
#include "services/AdNetworks.h"
#include "services/OfferWallService.h"

// The main network's host as a test drives it: every call is recorded, and
// the loads are answered (or not) as the test says.
class FakeActivity : public AdActivity {
 public:
  // The call is noted before the manager is looked up, so it is counted even when none exists.
  // Answers are sent before Call() returns, so the manager's notify methods run inside its own
  // request.
  void Call(const std::string& method) override {
    calls.push_back(method);
    AdBannerManager* ads = AdBannerManager::GetInstance();
    if (ads == nullptr) return;
    if (method == "loadAdmobInterstitial" && answerLoads) {
      if (loadsSucceed)
        ads->NotifyAdmobInterstitialLoaded("fake");
      else
        ads->NotifyAdmobInterstitialLoadFailed("no fill");
    }
    if (method == "fetchRewardAd" && answerLoads) {
      if (loadsSucceed)
        ads->NotifyAdmobRewardLoaded("fake");
      else
        ads->NotifyAdmobRewardFailed("no fill");
    }
  }
  int Count(const std::string& method) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), method));
  }
  std::vector<std::string> calls;
  // While this is false a load stays unanswered, as if still under way.
  bool answerLoads = false;
  bool loadsSucceed = true;
};

class FakeSecondNetwork : public SecondAdNetwork {
 public:
  bool IsSupported() const override { return supported; }
  void Initialize(const std::string& gameId, bool debugMode) override {
    initialized = gameId;
    debug = debugMode;
  }
  void Load(const std::string& placement) override { loads.push_back(placement); }
  // A placement the test never set counts as not ready; find() keeps this const lookup from adding
  // an entry.
  bool IsReady(const std::string& placement) const override {
    auto it = ready.find(placement);
    return it != ready.end() && it->second;
  }
  void Show(const std::string& placement, ShowDone done) override {
    shown.push_back(placement);
    // The callback is kept, not run, so the test chooses when and how the ad ends.
    pending.push_back(std::move(done));
  }
  void ShowBanner(const std::string& placement) override { banners.push_back(placement); }

  bool supported = true;
  std::string initialized;
  // Starts as true so that a test can see Initialize() pass false.
  bool debug = true;
  std::map<std::string, bool> ready;
  std::vector<std::string> loads, shown, banners;
  std::vector<ShowDone> pending;
};

// An offer-wall service whose answers the test gives by hand.
class FakeOfferWall : public OfferWallService {
 public:
  bool IsConnected() const override { return connected; }
  void SetListener(const Listener* l) override { listener = l; }
  void RequestContent(const std::string& placement) override { requests.push_back(placement); }
  bool IsContentReady(const std::string&) const override { return contentReady; }
  bool IsContentAvailable(const std::string&) const override { return contentReady; }
  void ShowContent(const std::string& placement) override { shows.push_back(placement); }
  void GetCurrencyBalance() override { ++balanceQueries; }
  void SpendCurrency(int amount) override { spends.push_back(amount); }

  // Needs a listener set earlier: this and the two senders below use the pointer unchecked, and
  // the fake does not own it.
  void Balance(int b) const { listener->balanceReceived("coins", b); }
  void Spent(int spent, int left) const { listener->spendResponse("coins", spent, left); }
  void SpendFailed() const { listener->spendFailed("server error"); }

  bool connected = true;
  bool contentReady = false;
  const Listener* listener = nullptr;
  std::vector<std::string> requests, shows;
  std::vector<int> spends;
  int balanceQueries = 0;
};

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/motion/Routine.h"
#include "platform/scene/Behaviour.h"
#include "services/AdNetworks.h"
#include "services/AdRetry.h"

// Owns the banner, the interstitials and the main network's rewarded video
// state. The main network is reached through its host activity (AdActivity),
// the second network through its client (SecondAdNetwork); on the desktop
// both are providers that show the game's own house ads. Which network to
// try first for interstitials comes from the maker's ad-configuration
// server, as one digit.
class AdBannerManager : public platform::Behaviour {
 public:
  static constexpr const char* MY_AD_LOG = "MyAdLog ";
  static constexpr const char* INTERSTITIAL_CONFIG_RECORD = "InterstitialConfigRecordname";
  static constexpr const char* RECORD_NAME = "AdDisabled";
  static constexpr int ADMOB_INTERSTITIAL_RETRY_TIME = 15;
  static constexpr int ADMOB_BANNER_RETRY_TIME = 15;
  static constexpr int ADMOB_REWARD_RETRY_TIME = 25;
  static constexpr int INTERSTITIAL_TIME_GAP = 0;
  static constexpr int INTERSTITIAL_LEVEL_START = -1;
  static constexpr int DEFINE_BANNER_HEIGHT = 85;
  static constexpr int DEFAULT_INTERSTITIAL_CONFIG = 3;
  // The configuration server answers one digit.
  static constexpr std::size_t MAX_CONFIG_REPLY_BYTES = 1024;
  static constexpr const char* CONFIG_PATH = "/VoskAdsConfig/InterstitialConfig.php";
  static constexpr const char* CONFIG_QUERY = "game=Brimvale&platform=Google";
  // Settings: the configuration server ("https://host[:port]"; none: no
  // request) and the second network's ids.
  static constexpr const char* AD_CONFIG_SERVER = "ad_config_server";
  static constexpr const char* SECOND_NETWORK_GAME_ID = "ad_second_game_id";
  static constexpr const char* SECOND_NETWORK_BANNER = "ad_second_banner";
  static constexpr const char* SECOND_DEFAULT_INTERSTITIAL = "video";

  // Interstitial network types.
  static constexpr int TYPE_NONE = 0;
  static constexpr int TYPE_RESERVED_1 = 1;
  static constexpr int TYPE_RESERVED_2 = 2;
  static constexpr int TYPE_ADMOB = 3;
  static constexpr int TYPE_SECOND = 4;
  static constexpr int TYPE_END = 5;

  ~AdBannerManager() override;

  // Nothing before the scene object has started.
  static AdBannerManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }

  void Start() override;
  void Update() override;
  // Frames while a retry waits or the banner is still to be set up; its
  // retry clock only measures from when a retry is asked for.
  double NextUpdateIn() const override;
  void OnDestroy() override;

  // The banner band of a W x H screen in units of a 640-wide layout.
  static float BannerBandFor(int width, int height);
  // Whether a W x H screen reserves a banner band, ads on.
  static bool WillDisplayADFor(int width, int height);
  // For the screen in use; false when ads are removed.
  virtual bool WillDisplayAD() const;
  static bool IsAdDisabled();
  // Removes ads for good (stored and saved) and hides the banner; the views
  // are not moved.
  virtual void DisableAd();
  void EnableAd();
  virtual void NotifyFirstViewLoaded();
  // Asked for right after a board is torn down: a won stage's closing
  // sequence, the lost-stage sequence and the pause window's restart.
  virtual void ShowInterstitialAD();

  bool IsAdmobRewardVideoLoaded() const { return admobRewardLoaded; }
  void RequestAdmobRewardVideo();
  void ShowAdmobRewardVideo();
  void ShowAdsOut();
  int GetNextInterstitialType(int ccType) const;
  bool IsTimeControlAllowed() const;
  void UpdateTimeControl();
  void RequestAdmobBanner();
  void RequestAdmobInterstitial();
  void ShowAdmobInterstitial();
  void InitAdsBanner();
  void InterstitialADInit();
  // The digit of a configuration reply, or -1 when the reply is not one.
  static int ParseConfigDigit(const std::string& body);

  // What the host activity reports.
  void NotifyAdmobInterstitialLoaded(const std::string& text);
  void NotifyAdmobInterstitialLoadFailed(const std::string& text);
  void NotifyAdmobRewardLoaded(const std::string& text);
  void NotifyAdmobRewardFailed(const std::string& text);
  void NotifyAdmobRewardShowFinish(const std::string& text);
  // The player closed the video before its end (the desktop's panel tells).
  void NotifyAdmobRewardShowSkipped(const std::string& text);
  void NotifyAdmobBannerFailed(const std::string& text);
  void NotifyAdmobSplashAdShowed(const std::string& text);
  void NotifyAdmobSplashAdDismissed(const std::string& text);

  // The networks, set on the scene object before it starts.
  std::shared_ptr<AdActivity> activity;
  std::shared_ptr<SecondAdNetwork> secondNetwork;
  bool SecondSupported() const { return secondNetwork && secondNetwork->IsSupported(); }

  int interstitialConfig = DEFAULT_INTERSTITIAL_CONFIG;
  bool useNativeAdmobBanner = true;
  bool useNativeAdmobInterstitial = true;
  bool useNativeAdmobReward = true;
  int adDisabled = 0;
  std::chrono::system_clock::time_point lastInterstitialTime;
  bool bannerInitFlag = false;
  int interstitialNextType = TYPE_SECOND;
  bool admobInterstitialLoaded = false;
  bool admobRewardLoaded = false;
  bool checkSplashAdFlag = false;
  int admobRetryTimes = 0;

  const AdRetry& Retries() const { return retry_; }

 private:
  platform::Routine ConfigRoutine();
  void CallActivity(const char* method);

  static AdBannerManager* instance_;
  AdRetry retry_;
  std::int64_t lastFrame_ = -1;  // the frame Update last ran in
  bool started_ = false;
};

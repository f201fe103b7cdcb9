/*
 * Decides when banners, interstitials and reward videos are requested and shown, and passes the
 * requests to the host activity or a second ad network. Start loads the stored settings, asks for
 * the first interstitial and launches a routine that fetches a newer configuration digit. The
 * activity answers through the Notify methods, which set the loaded flags and schedule retries
 * after failures. Update runs those retries and keeps trying to bring up the banner until it has
 * been requested once.
 */
#include "services/AdBannerManager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ctime>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Clock.h"
#include "platform/services/Http.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "player/UserManager.h"
#include "services/RewardAdManager.h"
#include "services/ServiceAddresses.h"
#include "stages/StageManager.h"
#include "ui/map/MainView.h"
#include "ui/views/MyUIRoot.h"

AdBannerManager* AdBannerManager::instance_ = nullptr;

namespace {

void Log(const std::string& text) { platform::Log::Write(AdBannerManager::MY_AD_LOG, text); }

// Local midnight on 1 January 2000: tm_year counts from 1900, the zeroed month is January, and -1
// lets mktime work out daylight saving. Start uses it as a date far enough back that the first
// interstitial need not wait for the time gap.
std::chrono::system_clock::time_point Year2000() {
  std::tm t{};
  t.tm_year = 100;
  t.tm_mday = 1;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// Asks the player's own switch, while IsAdDisabled reads the store under this class's RECORD_NAME.
// ShowInterstitialAD stops on either one.
bool UserAdsRemoved() {
  UserManager* user = UserManager::GetInstance();
  return user != nullptr && user->AdDisabled();
}

}  // namespace

AdBannerManager::~AdBannerManager() {
  if (instance_ == this) instance_ = nullptr;
}

void AdBannerManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

// Scales the screen to a width of 640 and returns half of the height beyond 960, the strip left
// above and below the game area. A 640x1136 screen gives 88, a 320x480 screen gives 0, and a
// squatter 768x1024 screen gives about -53.
float AdBannerManager::BannerBandFor(int width, int height) {
  if (width <= 0) return 0.0f;
  return (static_cast<float>(height) * 640.0f / static_cast<float>(width) - 960.0f) * 0.5f;
}

bool AdBannerManager::WillDisplayADFor(int width, int height) {
  return BannerBandFor(width, height) >= static_cast<float>(DEFINE_BANNER_HEIGHT);
}

bool AdBannerManager::WillDisplayAD() const {
  // No ad network, no banner: the screen keeps its whole height.
  if (!activity || IsAdDisabled()) return false;
  return WillDisplayADFor(platform::Input::ScreenWidth(), platform::Input::ScreenHeight());
}

// Reads the store on each call instead of the adDisabled field; with no store, ads count as
// enabled.
bool AdBannerManager::IsAdDisabled() {
  platform::SettingsStore* store = platform::SettingsStore::Current();
  return store != nullptr && store->GetInt(RECORD_NAME, 0) == 1;
}

void AdBannerManager::Start() {
  instance_ = this;
  lastInterstitialTime = Year2000();
  // The configuration must be loaded before InterstitialADInit, which uses it to pick the first
  // interstitial type.
  if (platform::SettingsStore* store = platform::SettingsStore::Current()) {
    interstitialConfig = store->GetInt(INTERSTITIAL_CONFIG_RECORD, DEFAULT_INTERSTITIAL_CONFIG);
    adDisabled = store->GetInt(RECORD_NAME, 0);
  }
  platform::Log::Write("AdBannerManager ", " Start  activity=" + (activity ? activity->Describe()
                                                                           : std::string("none")));
  InterstitialADInit();
  StartCoroutine(ConfigRoutine());
  // A phone asks here for storage, phone-state, location and cross-user
  // permissions; none of them serves an ad, and the desktop has no such
  // prompt.
  Log(" run-time permissions: none requested");
  started_ = true;
}

// Zero asks for an immediate update while a banner is due, and kAtRest means no retry is waiting.
// Otherwise it is the time left to the next retry. With 5 s left, a frame time of 0.02 s and 50
// frames skipped since the last run, the answer is 4 s.
double AdBannerManager::NextUpdateIn() const {
  if (!bannerInitFlag && WillDisplayAD()) return 0.0;
  const double next = retry_.SecondsToNext();
  if (next < 0.0) return kAtRest;
  // The frames left out since the last one run count towards it.
  const std::int64_t since = lastFrame_ >= 0 ? gameObject()->scene().frameCount() - lastFrame_ - 1 : 0;
  return std::max(0.0, next - static_cast<double>(since) * platform::Time::DeltaTime());
}

void AdBannerManager::Update() {
  if (!bannerInitFlag) InitAdsBanner();
  const std::int64_t now = gameObject()->scene().frameCount();
  // Skipped frames are made up in one step: a last run at frame 100 and this one at 151 advance
  // the retries by 51 frame times. The first run counts as one frame, and so does a repeat within
  // the same frame.
  const std::int64_t frames = lastFrame_ >= 0 ? std::max<std::int64_t>(1, now - lastFrame_) : 1;
  lastFrame_ = now;
  retry_.Advance(static_cast<double>(frames) * platform::Time::DeltaTime(), [this](AdRetry::Kind kind) {
    switch (kind) {
      case AdRetry::BANNER:
        RequestAdmobBanner();
        break;
      case AdRetry::INTERSTITIAL:
        RequestAdmobInterstitial();
        break;
      case AdRetry::REWARD:
        RequestAdmobRewardVideo();
        break;
      default:
        break;
    }
  });
}

void AdBannerManager::CallActivity(const char* method) {
  if (activity) activity->Call(method);
}

void AdBannerManager::DisableAd() {
  adDisabled = 1;
  if (platform::SettingsStore* store = platform::SettingsStore::Current()) {
    store->SetInt(RECORD_NAME, 1);
    store->Save();
  }
  // Nothing of the banner's may come back: its retry goes too.
  retry_.Cancel(AdRetry::BANNER);
  CallActivity("hideAdmobBanner");
}

// The flag is stored first, so that WillDisplayAD already sees ads as enabled when the views are
// asked to reposition.
void AdBannerManager::EnableAd() {
  adDisabled = 0;
  if (platform::SettingsStore* store = platform::SettingsStore::Current()) {
    store->SetInt(RECORD_NAME, 0);
    store->Save();
  }
  CallActivity("ShowAdmobBanner");
  if (MainView* view = MainView::GetInstance()) view->ResetPos();
  if (MyUIRoot* root = MyUIRoot::GetInstance()) root->ResetGameEnginePos();
}

void AdBannerManager::NotifyFirstViewLoaded() {
  if (checkSplashAdFlag) return;
  checkSplashAdFlag = true;
  Log(" first view loaded.  Try to show open ads.");
}

void AdBannerManager::RequestAdmobRewardVideo() {
  Log("  RequestAdmobRewardVideo enter---");
  retry_.Cancel(AdRetry::REWARD);
  CallActivity("fetchRewardAd");
}

void AdBannerManager::ShowAdmobRewardVideo() {
  CallActivity("showRewardAdIfAvailable");
  // One show uses up the loaded video; the flag is set again by NotifyAdmobRewardLoaded.
  admobRewardLoaded = false;
}

void AdBannerManager::ShowAdsOut() { CallActivity("ShowAdsOut"); }

// Configurations 1, 2, 3 and 5 pin one type and 4 selects none, whatever the caller passes. Any
// other value, such as 0, keeps the caller's choice, which lets ShowInterstitialAD alternate
// between networks.
int AdBannerManager::GetNextInterstitialType(int ccType) const {
  switch (interstitialConfig) {
    case 1:
      return TYPE_RESERVED_1;
    case 2:
      return TYPE_ADMOB;
    case 3:
      return TYPE_SECOND;
    case 4:
      return TYPE_NONE;
    case 5:
      return TYPE_RESERVED_2;
    default:
      return ccType;
  }
}

// Both conditions must hold: the player has reached INTERSTITIAL_LEVEL_START, and
// INTERSTITIAL_TIME_GAP seconds have passed since the last interstitial.
bool AdBannerManager::IsTimeControlAllowed() const {
  if (StageManager::HighestStage() < INTERSTITIAL_LEVEL_START) return false;
  const auto elapsed = platform::WallClock::Current().Now() - lastInterstitialTime;
  return elapsed >= std::chrono::seconds(INTERSTITIAL_TIME_GAP);
}

void AdBannerManager::UpdateTimeControl() {
  lastInterstitialTime = platform::WallClock::Current().Now();
}

void AdBannerManager::InitAdsBanner() {
  if (!WillDisplayAD()) return;
  platform::Log::Write("AdBannerManager ", " call showBanner");
  RequestAdmobBanner();
  if (MainView* view = MainView::GetInstance()) view->ResetPos();
  if (MyUIRoot* root = MyUIRoot::GetInstance()) root->ResetGameEnginePos();
  // Set only after a request has gone out; until then each Update comes back here, so a banner
  // that is not yet possible is tried again.
  bannerInitFlag = true;
}

void AdBannerManager::RequestAdmobBanner() {
  // Dropping the waiting retry first keeps a direct request from being followed by a second,
  // scheduled one.
  retry_.Cancel(AdRetry::BANNER);
  if (IsAdDisabled()) return;
  CallActivity("ShowAdmobBanner");
}

void AdBannerManager::RequestAdmobInterstitial() {
  Log("  RequestAdmobInterstitial  enter");
  retry_.Cancel(AdRetry::INTERSTITIAL);
  CallActivity("loadAdmobInterstitial");
}

void AdBannerManager::ShowAdmobInterstitial() { CallActivity("showAdmobInterstitial"); }

void AdBannerManager::InterstitialADInit() {
  if (!UserAdsRemoved()) RequestAdmobInterstitial();
  if (SecondSupported()) {
    secondNetwork->Initialize(ServiceAddresses::Get(SECOND_NETWORK_GAME_ID, ""), false);
  }
  interstitialNextType = GetNextInterstitialType(TYPE_ADMOB);
}

void AdBannerManager::ShowInterstitialAD() {
  if (interstitialConfig == 4 || !IsTimeControlAllowed() || UserAdsRemoved() || IsAdDisabled())
    return;
  Log("MMMMMMMMMMM  Admob cache = " + std::string(admobInterstitialLoaded ? "True" : "False"));
  const bool second = SecondSupported();
  if (second) {
    Log("MMMMMMMMMMM  second network cache = " +
        std::string(secondNetwork->IsReady(SECOND_DEFAULT_INTERSTITIAL) ? "True" : "False"));
  }
  int t = interstitialNextType;
  // Starts with the planned type and steps on, wrapping at TYPE_END, until a network has an ad
  // ready. The reserved types have no branch here, so they simply pass the turn to the next type.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (t == TYPE_SECOND && second && secondNetwork->IsReady(SECOND_DEFAULT_INTERSTITIAL)) {
      interstitialNextType = GetNextInterstitialType(TYPE_RESERVED_2);
      ShowAdsOut();
      secondNetwork->Show(SECOND_DEFAULT_INTERSTITIAL, [](SecondAdNetwork::ShowResult) {});
      UpdateTimeControl();
      // While the second network's ad is used, the first network gets the chance to have one ready
      // for a later call.
      if (!admobInterstitialLoaded) {
        Log("_+_+_+_+_+_+_+_+  start cache Admob");
        RequestAdmobInterstitial();
      }
      return;
    }
    if (t == TYPE_ADMOB && admobInterstitialLoaded) {
      interstitialNextType = GetNextInterstitialType(TYPE_SECOND);
      ShowAdsOut();
      ShowAdmobInterstitial();
      admobInterstitialLoaded = false;
      UpdateTimeControl();
      return;
    }
    ++t;
    if (t >= TYPE_END) t = TYPE_RESERVED_1;
  }
  // Nothing was ready. UpdateTimeControl is not called, so the next call may try again without
  // waiting out the gap.
  Log("  _+_+_+_+_+_+_+_+  start cache all ADS");
  RequestAdmobInterstitial();
}

// Accepts one digit from 0 to 5, with white space around it allowed: "3" followed by a newline
// gives 3, while "10", "7" and an empty body give -1.
int AdBannerManager::ParseConfigDigit(const std::string& body) {
  std::size_t b = 0, e = body.size();
  while (b < e && std::isspace(static_cast<unsigned char>(body[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(body[e - 1]))) --e;
  if (e - b != 1) return -1;
  const char c = body[b];
  return c >= '0' && c <= '5' ? c - '0' : -1;
}

platform::Routine AdBannerManager::ConfigRoutine() {
  // The country look-up of the phone build is not sent: nothing reads it.
  std::string host = ServiceAddresses::Get(AD_CONFIG_SERVER, "");
  while (!host.empty() && host.back() == '/') host.pop_back();
  platform::HttpClient* http = platform::HttpClient::Current();
  if (host.empty() || http == nullptr) co_return;
  // Matches the prefix at position 0 only and is case-sensitive, so the configured address must
  // begin with lower-case https.
  if (host.rfind("https://", 0) != 0) {
    Log(" the ad configuration address is not https; nothing sent");
    co_return;
  }
  platform::HttpClient::RequestOptions options;
  options.maxBodyBytes = MAX_CONFIG_REPLY_BYTES;
  // The callback is empty because the routine itself waits for the request and then reads its
  // result.
  auto request = http->Get(host + CONFIG_PATH + "?" + CONFIG_QUERY, options,
                           [](const platform::HttpResult&) {});
  co_await platform::WaitForRequest(request);
  const platform::HttpResult& r = request->Result();
  // Status 0 is logged with the error text; other unsuccessful replies end quietly. Either way the
  // configuration loaded in Start stays in force.
  if (r.status == 0) {
    Log(" ad configuration request failed: " + r.error);
    co_return;
  }
  if (!r.ok) co_return;
  const int digit = ParseConfigDigit(r.body);
  if (digit < 0) {
    Log(" ad configuration reply ignored");
    co_return;
  }
  // Takes effect for this run at once, and the stored copy is what the next Start begins with.
  interstitialConfig = digit;
  if (platform::SettingsStore* store = platform::SettingsStore::Current()) {
    store->SetInt(INTERSTITIAL_CONFIG_RECORD, digit);
    store->Save();
  }
  Log(" ad configuration = " + std::to_string(digit));
}

// ---- what the host activity reports ----

void AdBannerManager::NotifyAdmobInterstitialLoaded(const std::string& text) {
  Log("  HandleInterstitialLoaded event received. " + text);
  admobInterstitialLoaded = true;
}

void AdBannerManager::NotifyAdmobInterstitialLoadFailed(const std::string& text) {
  Log("  HandleInterstitialFailedToLoad event received with message: " + text);
  admobInterstitialLoaded = false;
  // The new attempt is made from Update once the delay has run out, not from this call.
  retry_.Schedule(AdRetry::INTERSTITIAL, ADMOB_INTERSTITIAL_RETRY_TIME);
}

void AdBannerManager::NotifyAdmobRewardLoaded(const std::string& text) {
  Log("  reward video loaded " + text);
  admobRewardLoaded = true;
}

void AdBannerManager::NotifyAdmobRewardFailed(const std::string& text) {
  Log("  reward video failed: " + text);
  admobRewardLoaded = false;
  retry_.Schedule(AdRetry::REWARD, ADMOB_REWARD_RETRY_TIME);
}

void AdBannerManager::NotifyAdmobRewardShowFinish(const std::string& text) {
  Log("  reward video finished " + text);
  // A finished video is reported as complete and a skipped one merely as ended, so the two calls
  // must not be swapped.
  if (RewardAdManager* rewards = RewardAdManager::GetInstance())
    rewards->HandleRewardVideoComplete();
}

void AdBannerManager::NotifyAdmobRewardShowSkipped(const std::string& text) {
  Log("  reward video skipped " + text);
  if (RewardAdManager* rewards = RewardAdManager::GetInstance()) rewards->HandleRewardVideoEnded();
}

void AdBannerManager::NotifyAdmobBannerFailed(const std::string& text) {
  Log("Admob banner HandleFailedToReceiveAd event received with message: " + text);
  ++admobRetryTimes;
  // The first two failures schedule a retry. From the third on, the second network takes over the
  // banner if it is supported; otherwise the retries go on.
  if (admobRetryTimes > 2 && SecondSupported()) {
    if (!IsAdDisabled())
      secondNetwork->ShowBanner(ServiceAddresses::Get(SECOND_NETWORK_BANNER, "banner"));
    return;
  }
  retry_.Schedule(AdRetry::BANNER, ADMOB_BANNER_RETRY_TIME);
}

void AdBannerManager::NotifyAdmobSplashAdShowed(const std::string& text) {
  Log(" opening ad showed " + text);
}

void AdBannerManager::NotifyAdmobSplashAdDismissed(const std::string& text) {
  Log(" opening ad dismissed " + text);
  // The banner is requested again only if it had been brought up before; otherwise InitAdsBanner
  // still has that to do.
  if (!IsAdDisabled() && bannerInitFlag) RequestAdmobBanner();
}

#include "services/DesktopAdActivity.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "services/AdBannerManager.h"
#include "services/HouseAdManager.h"
#include "services/LocalOfferWall.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/MyUIRoot.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/views/ScreenFit.h"
#include "ui/windows/MessageWindow.h"

using platform::GameObject;

namespace {

const DesktopAdActivity::Creative kBuiltIn[2] = {
    {"Jewel Tide", "com.brimvale.jeweltide", "house_ad_1", -1},
    {"Gem Keep", "com.brimvale.gemkeep", "house_ad_2", -1},
};

constexpr platform::Color kInk{0.32f, 0.18f, 0.1f, 1.0f};

void Tap(GameObject* o, std::function<void()> action) {
  auto* b = o->GetComponent<platform::Button>();
  if (b == nullptr) b = o->AddComponent<platform::Button>();
  b->onClick.push_back(std::move(action));
}

void LiftDepth(GameObject* o, int by) {
  o->SetDepth(o->depth() + by);
  for (int i = 0; i < o->childCount(); ++i) LiftDepth(o->GetChild(i), by);
}

void Ink(GameObject* label, platform::Color c = kInk) {
  if (auto* l = label->GetComponent<platform::Label>()) l->color = c;
}

}  // namespace

DesktopAdActivity* DesktopAdActivity::instance_ = nullptr;

void DesktopAdActivity::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
  notices_.clear();
}

void DesktopAdActivity::Start() {
  instance_ = this;
  Post([] {
    if (AdBannerManager* a = AdBannerManager::GetInstance()) a->NotifyAdmobRewardLoaded("house ad");
  });
}

bool DesktopAdActivity::HandleBackKey() {
  if (OfferWallService* wall = OfferWallService::Current()) {
    if (auto* local = dynamic_cast<LocalOfferWall*>(wall); local != nullptr && local->Window()) {
      local->CloseWindow();
      return true;
    }
  }
  DesktopAdActivity* me = instance_;
  if (me == nullptr) return false;
  if (me->reward_) {
    me->CloseReward();
    return true;
  }
  if (me->interstitial_) {
    me->CloseInterstitial();
    return true;
  }
  return false;
}

void DesktopAdActivity::Post(std::function<void()> notice) {
  notices_.push_back(std::move(notice));
}

void DesktopAdActivity::Update() {
  // Notices posted while these run wait for the next frame.
  std::deque<std::function<void()>> now;
  now.swap(notices_);
  for (auto& n : now) n();
  if (reward_ && rewardFramesLeft_ > 0) {
    --rewardFramesLeft_;
    if (platform::Label* l = countdown_.get()) {
      const int left = RewardSecondsLeft();
      l->text = left > 0 ? "Reward in " + std::to_string(left) : "Reward earned! Close to collect";
    }
  }
}

int DesktopAdActivity::RewardSecondsLeft() const { return (rewardFramesLeft_ + 59) / 60; }

GameObject* DesktopAdActivity::Host() const {
  if (MessageWindow* mw = MessageWindow::GetInstance()) return mw->gameObject();
  return nullptr;
}

DesktopAdActivity::Creative DesktopAdActivity::NextCreative() {
  const int turn = turn_++;
  if (HouseAdManager* houseAds = HouseAdManager::GetInstance()) {
    std::vector<int> usable;
    for (int i = 0; i < static_cast<int>(houseAds->adItems.size()); ++i) {
      if (houseAds->Picture(i) && houseAds->adItems[i].GameName != houseAds->thisGameName)
        usable.push_back(i);
    }
    if (!usable.empty()) {
      const int i = usable[turn % usable.size()];
      return {houseAds->adItems[i].GameName, houseAds->adItems[i].GooglePackage, "", i};
    }
  }
  return kBuiltIn[turn % 2];
}

void DesktopAdActivity::OpenStorePage(const Creative& c) {
  if (!HouseAdManager::IsSafePackageId(c.packageId)) return;
  if (MessageWindow* mw = MessageWindow::GetInstance())
    mw->OpenUrl("market://details?id=" + c.packageId);
}

GameObject* DesktopAdActivity::BuildWindow(const std::string& name, const Creative& c, bool video) {
  GameObject* host = Host();
  if (host == nullptr) return nullptr;
  GameObject* w = host->scene().CreateObject(name, host);
  GameObject* cover = ScreenBuilder::AddSprite(w, "cover", "ui_black", 1, 1, {0, 0, 0}, 0);
  cover->GetComponent<platform::Sprite>()->color = {0, 0, 0, 0.78f};
  cover->AddComponent<platform::BoxCollider>();
  cover->AddComponent<ScreenCover>();
  ScreenBuilder::AddSprite(w, "panel", "window_panel", 560, 700, {0, 0, 0}, 2);
  GameObject* tag = ScreenBuilder::AddSprite(w, "tag", "btn_orange", 150, 44, {-170, 318, 0}, 3);
  Ink(ScreenBuilder::AddLabel(tag, "text", video ? "Video" : "Sponsored", 22, {0, 2, 0}, 4),
      {1, 1, 1, 1});
  GameObject* title = ScreenBuilder::AddLabel(w, "name", c.name, 46, {0, 225, 0}, 4);
  Ink(title);
  const float picY = 60;
  if (c.entry >= 0) {
    GameObject* pic = w->scene().CreateObject("picture", w);
    pic->SetLocalPosition({0, picY, 0});
    pic->SetDepth(4);
    auto* t = pic->AddComponent<platform::Texture>();
    if (HouseAdManager* houseAds = HouseAdManager::GetInstance())
      t->image = houseAds->Picture(c.entry);
    t->width = 480;
    t->height = 240;
  } else {
    ScreenBuilder::AddSprite(w, "picture", c.builtInSprite, 480, 240, {0, picY, 0}, 4);
  }
  GameObject* line = ScreenBuilder::AddLabel(
      w, "line", "A free match-3 adventure by the makers of Brimvale", 22, {0, -95, 0}, 4, false);
  Ink(line);
  if (auto* l = line->GetComponent<platform::Label>()) l->width = 480;
  GameObject* get = ScreenBuilder::AddButton(w, "GetButton", "btn_green", "Get it free", 320, 88,
                                             {0, -185, 0}, 5);
  Tap(get, [this, c] {
    ButtonCalls::Click();
    OpenStorePage(c);
  });
  GameObject* close =
      ScreenBuilder::AddSprite(w, "CloseButton", "btn_close", 74, 74, {252, 324, 0}, 6);
  close->AddComponent<platform::Button>()->useTint = true;
  if (video) {
    GameObject* cd = ScreenBuilder::AddLabel(w, "countdown", "", 30, {0, -280, 0}, 5);
    Ink(cd);
    countdown_ = cd->GetComponent<platform::Label>();
    Tap(close, [this] {
      ButtonCalls::Click();
      CloseReward();
    });
  } else {
    Tap(close, [this] {
      ButtonCalls::Click();
      CloseInterstitial();
    });
  }
  LiftDepth(w, OVERLAY_DEPTH);
  return w;
}

void DesktopAdActivity::CloseInterstitial() {
  if (GameObject* w = interstitial_.get()) platform::Destroy(w);
  interstitial_.reset();
  // The next one is ready at once: house ads are always at hand.
  Post([] {
    if (AdBannerManager* ads = AdBannerManager::GetInstance())
      ads->NotifyAdmobInterstitialLoaded("house ad");
  });
}

void DesktopAdActivity::CloseReward() {
  GameObject* w = reward_.get();
  if (w == nullptr) return;
  const bool finished = rewardFramesLeft_ <= 0;
  platform::Destroy(w);
  reward_.reset();
  countdown_.reset();
  Post([finished] {
    AdBannerManager* ads = AdBannerManager::GetInstance();
    if (ads == nullptr) return;
    if (finished)
      ads->NotifyAdmobRewardShowFinish("house ad");
    else
      ads->NotifyAdmobRewardShowSkipped("house ad");
    // The next video is ready at once.
    ads->NotifyAdmobRewardLoaded("house ad");
  });
}

void DesktopAdActivity::ShowBanner() {
  if (banner_ || AdBannerManager::IsAdDisabled()) return;
  GameObject* host = Host();
  if (host == nullptr) return;
  const int sw = std::max(1, platform::Input::ScreenWidth());
  const int sh = std::max(1, platform::Input::ScreenHeight());
  // Where no band is reserved (a banner asked for by hand) it still takes
  // the bottom, over the views.
  const float visible = std::max(960.0f, static_cast<float>(sh) * 640.0f / static_cast<float>(sw));
  const float h = static_cast<float>(AdBannerManager::DEFINE_BANNER_HEIGHT);
  const Creative c = NextCreative();
  GameObject* b = host->scene().CreateObject("AdBanner", host);
  b->SetLocalPosition({0, -visible * 0.5f + h * 0.5f, 0});
  GameObject* bg = ScreenBuilder::AddSprite(b, "bg", "ui_row", 640, h, {0, 0, 0}, 0);
  bg->AddComponent<platform::BoxCollider>();
  Tap(bg, [this, c] { OpenStorePage(c); });
  if (c.entry >= 0) {
    GameObject* pic = b->scene().CreateObject("picture", b);
    pic->SetLocalPosition({-230, 0, 0});
    pic->SetDepth(1);
    auto* t = pic->AddComponent<platform::Texture>();
    if (HouseAdManager* houseAds = HouseAdManager::GetInstance())
      t->image = houseAds->Picture(c.entry);
    t->width = h * 1.6f;
    t->height = h * 0.8f;
  } else {
    ScreenBuilder::AddSprite(b, "picture", c.builtInSprite, h * 1.6f, h * 0.8f, {-230, 0, 0}, 1);
  }
  Ink(ScreenBuilder::AddLabel(b, "name", c.name, 28, {10, 12, 0}, 1));
  Ink(ScreenBuilder::AddLabel(b, "line", "Free match-3 by the makers of Brimvale", 18, {10, -20, 0},
                              1, false));
  ScreenBuilder::AddButton(b, "Get", "btn_green", "Get", 100, h * 0.6f, {250, 0, 0}, 2);
  LiftDepth(b, OVERLAY_DEPTH - 1000);
  banner_ = b;
}

void DesktopAdActivity::Call(const std::string& method) {
  AdBannerManager* ads = AdBannerManager::GetInstance();
  (void)ads;
  if (method == "ShowAdmobBanner") {
    ShowBanner();
  } else if (method == "hideAdmobBanner") {
    if (GameObject* b = banner_.get()) platform::Destroy(b);
    banner_.reset();
  } else if (method == "loadAdmobInterstitial") {
    Post([] {
      if (AdBannerManager* a = AdBannerManager::GetInstance())
        a->NotifyAdmobInterstitialLoaded("house ad");
    });
  } else if (method == "showAdmobInterstitial") {
    if (interstitial_ || reward_) return;
    interstitial_ = BuildWindow("AdInterstitial", NextCreative(), false);
  } else if (method == "fetchRewardAd") {
    Post([] {
      if (AdBannerManager* a = AdBannerManager::GetInstance())
        a->NotifyAdmobRewardLoaded("house ad");
    });
  } else if (method == "showRewardAdIfAvailable") {
    if (reward_ || interstitial_) {
      Post([] {
        if (AdBannerManager* a = AdBannerManager::GetInstance())
          a->NotifyAdmobRewardShowSkipped("another ad is on screen");
      });
      return;
    }
    reward_ = BuildWindow("AdRewardVideo", NextCreative(), true);
    rewardFramesLeft_ = REWARD_COUNTDOWN_SECONDS * 60;
    if (platform::Label* l = countdown_.get())
      l->text = "Reward in " + std::to_string(REWARD_COUNTDOWN_SECONDS);
    if (!reward_) {
      Post([] {
        if (AdBannerManager* a = AdBannerManager::GetInstance())
          a->NotifyAdmobRewardShowSkipped("no screen");
      });
    }
  }
  // "ShowAdsOut" needs nothing here: the overlay covers the screen itself.
}

#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// The ads in the game's scene: the ad manager, rewarded videos, the offer
// wall and the house ads, with their desktop providers, and their parts of
// the windows (the house-ad window's rotating slots, the free-coins
// window's offer-wall button).
class AdsScene {
 public:
  // The setting "desktop_ads" ("on" or "off") says whether the desktop
  // providers run; without it they run in a window and not headless, where
  // no one would close an ad.
  static constexpr const char* DESKTOP_ADS = "desktop_ads";
  static void SetDesktopAdsByDefault(bool on);
  static bool DesktopAdsOn();

  static void AddManagers(platform::GameObject* managers);
  // After the interface is built (uiRoot is "UI2DRoot").
  static void Build(platform::Scene& scene, platform::GameObject* uiRoot);
};

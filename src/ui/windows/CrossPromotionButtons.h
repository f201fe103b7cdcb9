#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

// A button for one of the maker's other games. It shows, and takes clicks,
// only once house ads are due (from stage 2); a click opens that game's
// store page. Entries 1 to 13; the package ids are settings
// ("cross_promotion_<i>").
class CrossPromotionDownloadButtonScript : public platform::Behaviour {
 public:
  static constexpr int ENTRIES = 13;
  void Start() override;
  void Update() override;
  void OnPress(bool pressed) override;
  void OnClick() override;
  // The package id of entry i; empty outside 1..13 or when not a package id.
  static std::string PackageId(int i);

  int _cIndex = 1;
  bool _enable = false;
  bool _press = false;

 private:
  void SetAlpha(float a);
};

// Opens one of six of the maker's games in the other platform's store, by
// its index (settings "ads_app_<i>", itms-apps addresses).
class AdsAppClick : public platform::Behaviour {
 public:
  static constexpr int APP_COUNT = 6;
  void SetAppID(int id) { appid = id; }
  void OnClick() override;
  static std::string StoreAddress(int id);
  int appid = 0;
};

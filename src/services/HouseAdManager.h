#pragma once

#include "platform/scene/Behaviour.h"

// House ads for the maker's other games, as the title view reaches them.
// Until the house-ad service exists no window is due.
class HouseAdManager : public platform::Behaviour {
 public:
  ~HouseAdManager() override;

  static HouseAdManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }

  void Start() override { instance_ = this; }
  void OnDestroy() override;

  virtual void CheckHouseAdWindowPop() {}

 private:
  static HouseAdManager* instance_;
};

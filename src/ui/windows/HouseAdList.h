#pragma once

#include <string>
#include <vector>

#include "platform/motion/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class Sprite;
class Texture;
}  // namespace platform

// The column of house-ad slots in the house-ad window. Each slot shows its
// built-in picture until house ads arrive; then every 300 frames the slots
// change to pictures of different games. A slot opens its game's store page
// when clicked, and nothing while it is changing.
class HouseAdList : public platform::Behaviour {
 public:
  static constexpr int HOUSE_AD_LOOP_FRAME_GAP = 300;
  static constexpr float HOUSE_AD_TWEEN_TIME = 0.3f;
  static constexpr float HOUSE_AD_CHANGE_WAIT = 0.35f;
  static constexpr float HOUSE_AD_LIST_ITEM_WIDTH = 400;
  static constexpr float HOUSE_AD_LIST_ITEM_HEIGHT = 200;
  static constexpr float HOUSE_AD_LIST_ITEM_YGAP = 20;

  ~HouseAdList() override;
  static HouseAdList* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateHouseAd();
  void NotifyAdClicked(int i);

  // The slots: the built-in picture and the picture surface above it.
  struct Slot {
    platform::Ref<platform::Sprite> builtIn;
    platform::Ref<platform::Texture> surface;
    platform::Ref<platform::GameObject> surfaceObject;
  };
  std::vector<Slot> slots;
  std::vector<int> adIndex;
  int houseAdListCount = 2;
  int _frameIndex = 0;

 private:
  platform::Routine ChangeSlot(int slot, int entry);
  static HouseAdList* instance_;
};

// On a slot's picture surface: the entry it shows, -1 while none (or while
// the slot is changing).
class HouseAdListItem : public platform::Behaviour {
 public:
  void Start() override;
  void OnClick() override;
  int AdIndex = -1;

 private:
  platform::Ref<HouseAdList> list_;
};

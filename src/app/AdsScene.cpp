/*
 * Puts the ad services on the managers object and the ad controls into the message windows.
 * AddManagers creates the services and gives the banner manager a weak road to the desktop
 * provider; Build then widens the windows and hangs buttons on them. Both ask DesktopAdsOn, so the
 * setting and its default must not change between the two calls, or buttons and providers no
 * longer match. House ads are set up whatever it answers.
 */
#include "app/AdsScene.h"

#include <memory>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "services/AdBannerManager.h"
#include "services/DesktopAdActivity.h"
#include "services/HouseAdManager.h"
#include "services/LocalOfferWall.h"
#include "services/MyTapjoyEventScript.h"
#include "services/RewardAdManager.h"
#include "services/ServiceAddresses.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/windows/HouseAdList.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/VideoAdsStageBonusButton.h"

using platform::GameObject;

namespace {

// Read only when the setting is neither "on" nor "off".
bool default_on = false;

// The manager's road to the desktop provider, which lives on a scene
// object of its own and may be gone first.
class ActivityHandle : public AdActivity {
 public:
  explicit ActivityHandle(DesktopAdActivity* a) : ref_(a) {}
  void Call(const std::string& method) override {
    // Once the provider is gone the call is dropped without a word.
    if (DesktopAdActivity* a = ref_.get()) a->Call(method);
  }
  std::string Describe() const override {
    const DesktopAdActivity* a = ref_.get();
    return a != nullptr ? a->Describe() : "gone";
  }

 private:
  platform::Ref<DesktopAdActivity> ref_;
};

void AddHouseAdSlots(GameObject* window) {
  if (window == nullptr) return;
  window->AddComponent<HouseAdList>();
  for (int i = 1; i <= 2; ++i) {
    GameObject* pic = window->FindChild("Delay-Game" + std::to_string(i));
    // A missing picture skips its own slot only; the other is still made.
    if (pic == nullptr) continue;
    GameObject* surface = window->scene().CreateObject("AdTexture", pic);
    surface->SetDepth(pic->depth() + 3);
    auto* t = surface->AddComponent<platform::Texture>();
    t->width = HouseAdList::HOUSE_AD_LIST_ITEM_WIDTH;
    t->height = HouseAdList::HOUSE_AD_LIST_ITEM_HEIGHT;
    surface->AddComponent<platform::BoxCollider>();
    surface->AddComponent<HouseAdListItem>();
    // The slot starts hidden, switched off after its components are in place.
    surface->SetActive(false);
  }
}

// Makes a window taller by room at its bottom; gives the new bottom edge.
float MakeRoomAtBottom(GameObject* window, float room) {
  // The background grows about its centre, so each edge moves out by half the room; moving the
  // rest up by that half keeps its distance from the top and leaves all the room below. With a
  // height of 600 and room 120, the edges go from 300 to 360 either way, a title at 250 moves to
  // 310, and -360 is returned. Each call adds room again.
  float height = 0.0f;
  for (int i = 0; i < window->childCount(); ++i) {
    GameObject* c = window->GetChild(i);
    const std::string& name = c->name();
    // These two keep their place and size.
    if (name == "windowBlackCover" || name == "windowMask") continue;
    if (name == "windowBg") {
      if (auto* s = c->GetComponent<platform::Sprite>()) {
        s->height += room;
        height = s->height;
      }
      continue;
    }
    platform::Vec3 p = c->localPosition();
    p.y += room * 0.5f;
    c->SetLocalPosition(p);
  }
  return -height * 0.5f;
}

void AddOfferWallButton(GameObject* window) {
  if (window == nullptr) return;
  // Room is made before the button exists; added earlier, the button would be moved up with the
  // other children. The strip is 120 high, so 60 above the new edge is its middle.
  const float bottom = MakeRoomAtBottom(window, 120.0f);
  GameObject* b = ScreenBuilder::AddButton(window, "Delay-OfferWall", "btn_blue", "Offer Wall", 300,
                                           80, {0, bottom + 60.0f, 0}, 5);
  b->AddComponent<MyTapjoyOfferwallButton>();
}

// A video for 60 more seconds on the stage-failed window.
void AddVideoPlayOnButton(GameObject* window) {
  if (window == nullptr) return;
  const float bottom = MakeRoomAtBottom(window, 120.0f);
  GameObject* b = ScreenBuilder::AddButton(window, "Delay-VideoPlayOn", "btn_orange", "", 380, 92,
                                           {0, bottom + 70.0f, 0}, 5);
  b->GetComponent<platform::Button>()->useTint = false;
  auto* script = b->AddComponent<VideoAdsStageBonusButton>();
  GameObject* icon = ScreenBuilder::AddSprite(b, "icon", "icon_video", 56, 56, {-140, 4, 0}, 6);
  // The icon is a child of the button, so the script can be given its sprite only now.
  script->adsIconSprite = icon->GetComponent<platform::Sprite>();
  ScreenBuilder::AddLabel(b, "text", "Watch: +60 s", 32, {25, 6, 0}, 6);
}

}  // namespace

void AdsScene::SetDesktopAdsByDefault(bool on) { default_on = on; }

bool AdsScene::DesktopAdsOn() {
  const std::string v = ServiceAddresses::Get(DESKTOP_ADS, "");
  // The match is exact: "ON" or any other text falls through to the default.
  if (v == "on") return true;
  if (v == "off") return false;
  return default_on;
}

void AdsScene::AddManagers(GameObject* managers) {
  // Stays null with desktop ads off, and the banner manager's activity is then left as it was.
  DesktopAdActivity* desktop = nullptr;
  if (DesktopAdsOn()) {
    managers->scene().CreateObject("OfferWallService", managers)->AddComponent<LocalOfferWall>();
    desktop =
        managers->scene().CreateObject("AdActivity", managers)->AddComponent<DesktopAdActivity>();
  }
  managers->AddComponent<HouseAdManager>();
  auto* ads = managers->AddComponent<AdBannerManager>();
  // The manager shares ownership of the handle, not of the provider, which belongs to its own
  // scene object.
  if (desktop != nullptr) ads->activity = std::make_shared<ActivityHandle>(desktop);
  managers->AddComponent<RewardAdManager>();
  managers->AddComponent<MyTapjoyEventScript>();
}

void AdsScene::Build(platform::Scene&, GameObject* uiRoot) {
  MessageWindow* mw = uiRoot->GetComponentInChildren<MessageWindow>(true);
  if (mw == nullptr) return;
  AddHouseAdSlots(mw->houseAdWindowTemplate.get());
  // The house-ad slots come before this test because they need no desktop provider; the two
  // buttons below do.
  if (!DesktopAdsOn()) return;
  AddOfferWallButton(mw->freeCoinsWindowTemplate.get());
  AddVideoPlayOnButton(mw->stageFailedWindowTemplate.get());
}

/*
 * Rotates house-ad pictures through a fixed set of slots. Start collects the slots, Update begins
 * a round at each frame gap, and UpdateHouseAd picks a different entry for each slot and starts
 * one ChangeSlot coroutine per pick. The item on a slot's surface holds the entry that a click
 * will open; it is -1 from the start of a round until the new picture is put in, so a click during
 * the fade-out cannot open the old game.
 */
#include "ui/windows/HouseAdList.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "services/HouseAdManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"

HouseAdList* HouseAdList::instance_ = nullptr;

HouseAdList::~HouseAdList() {
  // Cleared only while it still points here, so a list started later keeps its registration.
  if (instance_ == this) instance_ = nullptr;
}

void HouseAdList::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void HouseAdList::Start() {
  instance_ = this;
  if (slots.empty()) {
    // The window's built-in pictures, each with its picture surface.
    for (int i = 1;; ++i) {
      platform::GameObject* pic = gameObject()->FindChild("Delay-Game" + std::to_string(i));
      // The search ends at the first missing number: with pictures 1, 2 and 4, only two slots are
      // made.
      if (pic == nullptr) break;
      Slot s;
      s.builtIn = pic->GetComponent<platform::Sprite>();
      if (platform::GameObject* surface = pic->FindChild("AdTexture")) {
        s.surfaceObject = surface;
        s.surface = surface->GetComponent<platform::Texture>();
      }
      slots.push_back(s);
    }
  }
  adIndex.assign(slots.size(), -1);
  houseAdListCount = static_cast<int>(slots.size());
  for (Slot& s : slots) {
    if (s.surfaceObject) s.surfaceObject->SetActive(false);
    if (s.surface) s.surface->SetAlpha(0.0f);
  }
}

void HouseAdList::Update() {
  if (_frameIndex % HOUSE_AD_LOOP_FRAME_GAP == 0) UpdateHouseAd();
  ++_frameIndex;
}

void HouseAdList::UpdateHouseAd() {
  HouseAdManager* ads = HouseAdManager::GetInstance();
  // With fewer pictures than slots the round is skipped whole, and the slots keep what they show.
  if (ads == nullptr || ads->GetHouseAdPicNumber() < static_cast<int>(slots.size())) return;
  std::fill(adIndex.begin(), adIndex.end(), -1);
  for (Slot& s : slots) {
    if (s.surfaceObject) {
      if (auto* item = s.surfaceObject->GetComponent<HouseAdListItem>()) item->AdIndex = -1;
    }
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    int entry = -1;
    // Picks made so far are passed in to be left out: if slot 0 took entry 4, slot 1 chooses with
    // {4, -1} excluded.
    if (ads->GetHouseAdTextureExcept(adIndex, entry) == nullptr) continue;
    adIndex[i] = entry;
    StartCoroutine(ChangeSlot(static_cast<int>(i), entry));
  }
}

platform::Routine HouseAdList::ChangeSlot(int slot, int entry) {
  // 0.3 s at 60 frames a second gives 18 frames, so the alpha is 0.5 after the ninth.
  const int fadeFrames = static_cast<int>(std::lround(HOUSE_AD_TWEEN_TIME * 60.0f));
  {
    Slot& s = slots[slot];
    const bool builtInShows = s.builtIn && s.builtIn->alpha() > 0.0f;
    for (int f = 1; f <= fadeFrames; ++f) {
      const float a = 1.0f - static_cast<float>(f) / fadeFrames;
      // The slot is looked up again after each wait, since its objects may have gone in the
      // meantime.
      if (builtInShows && slots[slot].builtIn) slots[slot].builtIn->SetAlpha(a);
      if (!builtInShows && slots[slot].surface)
        slots[slot].surface->SetAlpha(std::min(a, slots[slot].surface->alpha()));
      co_await platform::WaitFrames(1);
    }
  }
  // The fade has used 0.3 s of the 0.35, which leaves 0.05 s before the new picture.
  co_await platform::WaitSeconds(HOUSE_AD_CHANGE_WAIT - HOUSE_AD_TWEEN_TIME);
  HouseAdManager* ads = HouseAdManager::GetInstance();
  Slot& s = slots[slot];
  if (ads == nullptr || !s.surfaceObject || !s.surface) co_return;
  if (auto* item = s.surfaceObject->GetComponent<HouseAdListItem>()) item->AdIndex = entry;
  if (s.builtIn) s.builtIn->SetAlpha(0.0f);
  s.surface->image = ads->Picture(entry);
  s.surface->width = HOUSE_AD_LIST_ITEM_WIDTH;
  s.surface->height = HOUSE_AD_LIST_ITEM_HEIGHT;
  s.surface->SetAlpha(0.0f);
  s.surfaceObject->SetActive(true);
  for (int f = 1; f <= fadeFrames; ++f) {
    if (slots[slot].surface) slots[slot].surface->SetAlpha(static_cast<float>(f) / fadeFrames);
    co_await platform::WaitFrames(1);
  }
}

void HouseAdList::NotifyAdClicked(int i) {
  HouseAdManager* ads = HouseAdManager::GetInstance();
  const std::string id = ads != nullptr ? ads->GetHouseAdAndroidPackageId(i) : std::string();
  // A slot in the middle of a change has no entry yet: nothing to open.
  if (!HouseAdManager::IsSafePackageId(id)) {
    platform::Log::Write("HouseAd ", "click with no game under it; nothing opened");
    return;
  }
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->OpenUrl("market://details?id=" + id);
}

void HouseAdListItem::Start() {
  // Walks up from its own object to the nearest list above it.
  for (platform::GameObject* o = gameObject(); o != nullptr; o = o->parent()) {
    if (auto* list = o->GetComponent<HouseAdList>()) {
      list_ = list;
      break;
    }
  }
}

void HouseAdListItem::OnClick() {
  ButtonCalls::Click();
  if (HouseAdList* list = list_.get()) list->NotifyAdClicked(AdIndex);
}

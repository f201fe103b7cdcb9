/*
 * Builds the dialog that asks before a store purchase, entirely in code. Build lays out the cover,
 * panel, texts and buttons at small depths relative to each other, then Lift raises the whole tree
 * by DEPTH. The product id selects the icon and the line saying what the player gets, while title
 * and price come from the product itself. Nothing here closes the window: that is up to the two
 * callbacks or the holder of the returned object.
 */
#include "ui/windows/StoreConfirmWindow.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "services/StoreCatalog.h"
#include "sound/MusicManager.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/views/ScreenFit.h"

using platform::GameObject;

namespace {

const platform::Color kInk{0.42f, 0.22f, 0.1f, 1};

// Adds the same amount to an object and all its descendants, so their order among themselves is
// unchanged.
void Lift(GameObject* o, int by) {
  o->SetDepth(o->depth() + by);
  for (int i = 0; i < o->childCount(); ++i) Lift(o->GetChild(i), by);
}

void OnClick(GameObject* o, const std::function<void()>& action) {
  auto* b = o->GetComponent<platform::Button>();
  // Reuses a button that is already there, as on the close picture, and adds one only where it is
  // missing.
  if (b == nullptr) b = o->AddComponent<platform::Button>();
  // The action is copied into the handler, since the reference passed in may be gone by the time
  // of the click. The handler is appended, so earlier ones stay.
  b->onClick.push_back([action] {
    if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
    action();
  });
}

GameObject* Ink(GameObject* parent, const std::string& name, const std::string& text, float size,
                platform::Vec3 at, bool bold) {
  GameObject* o = ScreenBuilder::AddLabel(parent, name, text, size, at, 5, bold);
  o->GetComponent<platform::Label>()->color = kInk;
  return o;
}

std::string WhatYouGet(const std::string& id) {
  if (id == "brv_2min") return "2 more minutes in every timed stage";
  if (id == "brv_5min") return "5 more minutes in every timed stage";
  if (id == "brv_removead") return "No more banner or video ads";
  if (id == "brv_fullpack") return "99,999 coins, +5 minutes and no ads";
  // Any id not listed above is described as coins, so a new product of another kind needs its own
  // line here and in IconOf.
  return "Coins for boosts, props and lives";
}

}  // namespace

std::string StoreConfirmWindow::IconOf(const std::string& productId) {
  if (productId == "brv_2min" || productId == "brv_5min") return "boost_2";
  if (productId == "brv_removead") return "SettingUIShop2";
  if (productId == "brv_fullpack") return "star";
  return "icon_coin";
}

GameObject* StoreConfirmWindow::Build(GameObject* parent, const StoreProduct& product,
                                      std::function<void()> buy, std::function<void()> cancel) {
  GameObject* t = parent->scene().CreateObject("StoreConfirmWindow", parent);
  // The negative z brings the dialog in front of its parent's other content.
  t->SetLocalPosition({0, 0, -30});
  // The cover takes every touch meant for the shop below.
  GameObject* cover = ScreenBuilder::AddSprite(t, "cover", "ui_black", 1, 1, {0, 0, 0}, 0);
  cover->GetComponent<platform::Sprite>()->color = {0, 0, 0, 0.6f};
  cover->AddComponent<platform::BoxCollider>();
  cover->AddComponent<ScreenCover>();
  ScreenBuilder::AddSprite(t, "bg", "window_panel", 520, 540, {0, 0, 0}, 2);
  GameObject* ribbon =
      ScreenBuilder::AddSprite(t, "ribbon", "window_ribbon", 450, 104, {0, 254, 0}, 3);
  GameObject* title =
      ScreenBuilder::AddLabel(ribbon, "title", "Confirm Purchase", 36, {0, 12, 0}, 4);
  auto* tl = title->GetComponent<platform::Label>();
  tl->effect = platform::Label::Effect::Shadow;
  tl->effectColor = {0.45f, 0.05f, 0.2f, 1};
  tl->effectDistance = {0.0f, 3.0f};
  GameObject* x = ScreenBuilder::AddSprite(t, "close", "btn_close", 74, 74, {232, 244, 0}, 6);
  x->AddComponent<platform::Button>()->useTint = true;
  // The close picture and the Cancel button share one callback, so both ways out behave alike.
  OnClick(x, cancel);

  ScreenBuilder::AddSprite(t, "rays", "ui_rays", 190, 190, {0, 120, 0}, 4);
  ScreenBuilder::AddSprite(t, "icon", IconOf(product.productId), 110, 110, {0, 120, 0}, 5);
  Ink(t, "product", product.title, 40, {0, 10, 0}, true);
  Ink(t, "what", WhatYouGet(product.productId), 24, {0, -36, 0}, false);
  Ink(t, "price", product.price, 44, {0, -88, 0}, true);
  Ink(t, "note", "Desktop test store: no money is charged.", 20, {0, -130, 0}, false);

  GameObject* ok =
      ScreenBuilder::AddButton(t, "Buy", "btn_green", "Buy", 200, 84, {-110, -200, 0}, 5);
  OnClick(ok, buy);
  GameObject* no =
      ScreenBuilder::AddButton(t, "Cancel", "btn_red", "Cancel", 200, 84, {110, -200, 0}, 5);
  OnClick(no, cancel);
  // Has to come last, because only objects already in the tree are raised. The cover goes from 0
  // to DEPTH and the close picture from 6 to DEPTH + 6.
  Lift(t, DEPTH);
  return t;
}

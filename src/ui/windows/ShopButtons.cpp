/*
 * Turns presses in the coin and life shops into calls on the store, the window manager and the
 * player's purse. Product buttons go to IAPConnection, and only when no other purchase is running;
 * the buttons that open or close a shop just forward to MessageWindow, doing nothing more if there
 * is none. Buying a life is settled here with coins, without the store.
 */
#include "ui/windows/ShopButtons.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"
#include "player/LifeManager.h"
#include "player/UserManager.h"
#include "services/IAPConnection.h"
#include "sound/MusicManager.h"
#include "ui/views/ButtonCalls.h"
#include "ui/windows/MessageWindow.h"

using ButtonCalls::Click;

namespace {

MessageWindow* Windows() { return MessageWindow::GetInstance(); }

}  // namespace

// Only the remove-ads button swaps its picture while held; the other products leave here at once.
void PurchaseCoinsButtonZiruzIdazoz::OnPress(bool pressed) {
  if (_purchaseType != REMOVE_AD) return;
  if (auto* s = GetComponent<platform::Sprite>())
    s->spriteName = pressed ? "SettingUIShop1" : "SettingUIShop2";
}

void PurchaseCoinsButtonZiruzIdazoz::OnClick() {
  Click();
  IAPConnection* store = IAPConnection::GetInstance();
  // One request at a time: while the store is busy the press ends in a warning and no purchase is
  // started.
  if (store->Purchasing()) {
    if (MessageWindow* mw = Windows()) mw->ShowWarning("Processing previous request. Please wait!");
    return;
  }
  switch (_purchaseType) {
    case PURCHASE_COINS_2000:
      store->Buy2000Corns();
      break;
    case PURCHASE_COINS_5000:
      store->Buy5000Corns();
      break;
    case PURCHASE_COINS_12000:
      store->Buy12000Corns();
      break;
    case PURCHASE_COINS_21000:
      store->Buy21000Corns();
      break;
    case PURCHASE_COINS_32000:
      store->Buy32000Corns();
      break;
    case PURCHASE_COINS_45000:
      store->Buy45000Corns();
      break;
    case PURCHASE_COINS_99999:
      store->Buy99999Corns();
      break;
    case PURCHASE_EXT_2MIN:
      store->Buy2Minutes();
      break;
    case PURCHASE_EXT_5MIN:
      store->Buy5Minutes();
      break;
    case PURCHASE_FULL:
      store->BuyFPackage();
      break;
    case REMOVE_AD:
      store->BuyDisableAD();
      break;
    // _purchaseType is a plain int, so it can hold a number outside the enum; such a button clicks
    // and buys nothing.
    default:
      break;
  }
}

void PurchaseCoinsButton::Start() {
  // If the child is not found, _sprite stays empty and OnPress does nothing, while the click still
  // opens the shop.
  if (platform::GameObject* child = gameObject()->FindChild("Sprite (purchaseButton)"))
    _sprite = child->GetComponent<platform::Sprite>();
}

void PurchaseCoinsButton::OnPress(bool pressed) {
  platform::Sprite* s = _sprite.get();
  if (s == nullptr) return;
  // Release writes white and a 40 by 40 size outright and restores no saved look, so a picture
  // with another size or tint would take these values after its first press.
  s->color = pressed ? platform::Color(0.4f, 0.4f, 0.4f, 1.0f) : platform::Color(1, 1, 1, 1);
  const float size = pressed ? 37.0f : 40.0f;
  s->width = size;
  s->height = size;
}

void PurchaseCoinsButton::OnClick() {
  Click();
  if (MessageWindow* mw = Windows()) mw->PurchaseGoldCorns();
}

void StoreButtonClickScript::OnClick() {
  Click();
  if (MessageWindow* mw = Windows()) mw->PurchaseGoldCorns();
}

void PurchaseCloseButton::OnClick() {
  Click();
  if (MessageWindow* mw = Windows()) mw->PurchaseClose();
}

void PurchaseLifeButto::OnClick() {
  Click();
  if (MessageWindow* mw = Windows()) mw->PurchaseLife();
}

void PurchaseLifeClose::OnClick() {
  Click();
  if (MessageWindow* mw = Windows()) mw->PurchaseLifeClose();
}

void RestoreButton::OnClick() { Click(); }

void BuyLifeButton::Update() {
  LifeManager* lives = LifeManager::GetInstance();
  // Checked on each update, so the button follows the life count without being told of changes. No
  // life manager also means disabled.
  if (auto* b = GetComponent<platform::Button>())
    b->isEnabled = lives != nullptr && !lives->LifeFull();
}

void BuyLifeButton::OnClick() {
  LifeManager* lives = LifeManager::GetInstance();
  // Tested again at the click, since the enabled state dates from the last update. A refused press
  // makes no click sound.
  if (lives == nullptr || lives->LifeFull()) return;
  Click();
  UserManager* user = UserManager::GetInstance();
  // Exactly 300 coins are enough; with 299 the coin shop opens and nothing is spent.
  if (user->Corns() < LIFE_PRICE) {
    if (MessageWindow* mw = Windows()) mw->PurchaseGoldCorns();
    return;
  }
  user->UseCorns(LIFE_PRICE);
  lives->AddLife();
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_USE_CORNS, 100, 2);
}

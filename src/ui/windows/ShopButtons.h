#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}

// The buttons of the coin shop and the life shop. Each plays the click
// sound first.

// Buys one product of the store.
class PurchaseCoinsButtonZiruzIdazoz : public platform::Behaviour {
 public:
  enum PurchaseType {
    PURCHASE_COINS_2000 = 0,
    PURCHASE_COINS_5000 = 1,
    PURCHASE_COINS_12000 = 2,
    PURCHASE_COINS_21000 = 3,
    PURCHASE_COINS_32000 = 4,
    PURCHASE_COINS_45000 = 5,
    PURCHASE_COINS_99999 = 6,
    PURCHASE_EXT_2MIN = 7,
    PURCHASE_EXT_5MIN = 8,
    PURCHASE_FULL = 9,
    REMOVE_AD = 10,
  };

  void OnPress(bool pressed) override;
  void OnClick() override;

  int _purchaseType = PURCHASE_COINS_2000;
};

// Opens the coin shop; its picture child dims and shrinks while held.
class PurchaseCoinsButton : public platform::Behaviour {
 public:
  void Start() override;
  void OnPress(bool pressed) override;
  void OnClick() override;
  platform::Ref<platform::Sprite> _sprite;
};

// Opens the coin shop.
class StoreButtonClickScript : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Closes the coin shop.
class PurchaseCloseButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Opens the life shop.
class PurchaseLifeButto : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Closes the life shop.
class PurchaseLifeClose : public platform::Behaviour {
 public:
  void OnClick() override;
};

// The store has nothing to restore: only the click.
class RestoreButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// Buys one life with coins; greyed while the lives are full. Short of
// coins, the coin shop opens instead.
class BuyLifeButton : public platform::Behaviour {
 public:
  static constexpr int LIFE_PRICE = 300;

  void Update() override;
  void OnClick() override;
};
